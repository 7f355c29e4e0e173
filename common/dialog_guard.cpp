#include "dialog_guard.h"

#include <string>

#include "ce_window.h"
#include "settings_key.h"

namespace {

constexpr DWORD kFreshMilliseconds = 5000;
// Room for the title, with its terminating NUL.
constexpr int kTitleChars = 50;

const DialogGuardValues kGuardTable[] = {
    // LauncherDetails
    {L"Launcher", L"DialogDetailsLastHWnd", L"DialogDetailsLastTimer", L"Movarin Launcher"},
    // TaskManagerOptions
    {L"TaskManager", L"DialogDetailsLastHWnd", L"DialogDetailsLastTimer", L"Movarin Manager"},
    // TaskManagerAbout
    {L"TaskManager", L"DialogAboutLastHWnd", L"DialogAboutLastTimer", L"Movarin Manager"},
    // DialerDetails
    {L"Dialer", L"DialerOptionsLastHWnd", L"DialerOptionsLastTimer", L"Movarin Dialer"},
    // DialerAbout
    {L"Dialer", L"DialerAboutLastHWnd", L"DialerAboutLastTimer", L"Movarin Dialer"},
    // DesktopChooser
    {L"Desktop", L"DialogDetailsLastHWnd", L"DialogDetailsLastTimer", L"Movarin Desktop"},
    // DesktopAbout
    {L"Desktop", L"DialogAboutLastHWnd", L"DialogAboutLastTimer", L"Movarin Desktop"},
};

DWORD (*gTickSource)() = nullptr;

DWORD Now() { return gTickSource ? gTickSource() : GetTickCount(); }

constexpr int kGuardedDialogCount = static_cast<int>(sizeof(kGuardTable) / sizeof(kGuardTable[0]));
// The opening lock that a request of this thread holds for each dialog, until that dialog's
// first stamp or the request's end.
thread_local HANDLE tHeldLock[kGuardedDialogCount] = {};

// One name per dialog, the same in every process.
std::wstring LockName(GuardedDialog dialog) {
    const DialogGuardValues& values = GuardValuesOf(dialog);
    return std::wstring(L"MovarinDialogGuard.") + values.product + L"." + values.hwndValue;
}

void EndOpeningLock(GuardedDialog dialog) {
    HANDLE& held = tHeldLock[static_cast<int>(dialog)];
    if (!held) return;
    ReleaseMutex(held);
    held = nullptr;
}

}  // namespace

const DialogGuardValues& GuardValuesOf(GuardedDialog dialog) {
    return kGuardTable[static_cast<int>(dialog)];
}

bool GuardHeartbeatIsFresh(DWORD stamp, DWORD now) {
    // The distance in unsigned arithmetic stays right when the count wraps between the two.
    return static_cast<DWORD>(now - stamp) < kFreshMilliseconds;
}

void StampDialogGuard(SettingsKey& key, GuardedDialog dialog, HWND window) {
    const DialogGuardValues& values = GuardValuesOf(dialog);
    key.SetDWORD(values.tickValue, Now());
    key.SetDWORD(values.hwndValue, static_cast<DWORD>(HandleToLong(window)));
    // The dialog can be found now: a request waiting to open it may look.
    EndOpeningLock(dialog);
}

void ClearDialogGuard(SettingsKey& key, GuardedDialog dialog) {
    const DialogGuardValues& values = GuardValuesOf(dialog);
    key.SetDWORD(values.tickValue, 0);
    key.SetDWORD(values.hwndValue, 0);
}

bool BringGuardedDialogForward(SettingsKey& key, GuardedDialog dialog) {
    const DialogGuardValues& values = GuardValuesOf(dialog);
    const DWORD stamp = key.GetDWORD(values.tickValue, 0);
    const DWORD handle = key.GetDWORD(values.hwndValue, 0);
    if (stamp == 0 || handle == 0 || !GuardHeartbeatIsFresh(stamp, Now())) return false;
    HWND window = static_cast<HWND>(LongToHandle(static_cast<LONG>(handle)));
    if (!IsWindow(window)) return false;
    // Another program may have been given the same handle since: the title must match. Read
    // as the system keeps it: GetWindowText would ask a window of this process's other threads
    // for it and wait.
    wchar_t title[kTitleChars] = {};
    InternalGetWindowText(window, title, kTitleChars);
    if (title[0] == L'\0' || wcscmp(title, values.title) != 0) return false;

    CeBringRunningDialogForward(window);
    return true;
}

GuardedDialogRequest::GuardedDialogRequest(SettingsKey& key, GuardedDialog dialog)
    : dialog_(dialog) {
    // A request of this thread that holds the lock already (it is recursive) covers this one.
    if (!tHeldLock[static_cast<int>(dialog)]) {
        lock_.reset(CreateMutexW(nullptr, FALSE, LockName(dialog).c_str()));
        // A holder that ended without releasing leaves the lock abandoned, which is ours then.
        const DWORD waited = lock_ ? WaitForSingleObject(lock_.get(), kFreshMilliseconds)
                                   : WAIT_FAILED;
        if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
            tHeldLock[static_cast<int>(dialog)] = lock_.get();
            held_ = true;
        }
    }
    broughtForward_ = BringGuardedDialogForward(key, dialog);
    if (broughtForward_) EndOpeningLock(dialog_);
}

GuardedDialogRequest::~GuardedDialogRequest() {
    if (held_ && tHeldLock[static_cast<int>(dialog_)] == lock_.get()) EndOpeningLock(dialog_);
}

namespace dialog_guard_internal {
void SetTickSource(DWORD (*source)()) { gTickSource = source; }
}  // namespace dialog_guard_internal
