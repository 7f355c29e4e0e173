#include "dialog_guard.h"

#include <string>

#include "dialog_guard_internal.h"
#include "settings_key.h"
#include "ce_calls/ce_window.h"
#include "test_hooks/tick_source.h"

using namespace dialog_guard_internal;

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

static_assert(sizeof(kGuardTable) / sizeof(kGuardTable[0]) == kGuardedDialogCount,
              "a row per guarded dialog");
// Opening locks one after another: waiters that pass over a holder that stamped nothing within
// 5000 ms take turns at the next one.
constexpr int kLockLevels = 4;

// The opening lock that a request of this thread holds for each dialog, until that dialog's
// first stamp or the request's end.
thread_local HANDLE tHeldLock[kGuardedDialogCount] = {};

// Asks the program that runs `window`, when it has the guard's answering thread, to store its
// heartbeat, and waits a moment for that.
void AskForHeartbeat(GuardedDialog dialog, HWND window) {
    raii::UniqueHandle ask(OpenEventW(EVENT_MODIFY_STATE, FALSE, AskName(dialog, window).c_str()));
    raii::UniqueHandle answered(OpenEventW(SYNCHRONIZE | EVENT_MODIFY_STATE, FALSE,
                                           AnsweredName(dialog, window).c_str()));
    if (!ask || !answered) return;
    ResetEvent(answered.get());
    SetEvent(ask.get());
    WaitForSingleObject(answered.get(), kAnswerMilliseconds);
}

}  // namespace

namespace dialog_guard_internal {

DWORD Now() { return seams::TickCount(); }

std::wstring GuardName(GuardedDialog dialog, const std::wstring& what) {
    const DialogGuardValues& values = GuardValuesOf(dialog);
    return std::wstring(L"MovarinDialogGuard.") + values.product + L"." + values.hwndValue + L"." +
           what;
}

std::wstring AskName(GuardedDialog dialog, HWND window) {
    return GuardName(dialog, L"Ask." + std::to_wstring(HandleToLong(window)));
}

std::wstring AnsweredName(GuardedDialog dialog, HWND window) {
    return GuardName(dialog, L"Answered." + std::to_wstring(HandleToLong(window)));
}

HWND LiveGuardedDialog(SettingsKey& key, GuardedDialog dialog, HWND self) {
    const DialogGuardValues& values = GuardValuesOf(dialog);
    const DWORD stamp = key.GetDWORD(values.tickValue, 0);
    const DWORD handle = key.GetDWORD(values.hwndValue, 0);
    if (stamp == 0 || handle == 0) return nullptr;
    HWND window = static_cast<HWND>(LongToHandle(static_cast<LONG>(handle)));
    if (window == self || !IsWindow(window)) return nullptr;
    // Another program may have been given the same handle since: the title must match. Read
    // as the system keeps it: GetWindowText would ask a window of this process's other threads
    // for it and wait.
    wchar_t title[kTitleChars] = {};
    InternalGetWindowText(window, title, kTitleChars);
    if (title[0] == L'\0' || wcscmp(title, values.title) != 0) return nullptr;
    // The stored heartbeat is the one of the last question: ask for the one of now.
    AskForHeartbeat(dialog, window);
    if (!GuardHeartbeatIsFresh(key.GetDWORD(values.tickValue, 0), Now())) return nullptr;
    return window;
}

void EndOpeningLock(GuardedDialog dialog) {
    HANDLE& held = tHeldLock[static_cast<int>(dialog)];
    if (!held) return;
    ReleaseMutex(held);
    held = nullptr;
}

}  // namespace dialog_guard_internal

const DialogGuardValues& GuardValuesOf(GuardedDialog dialog) {
    return kGuardTable[static_cast<int>(dialog)];
}

bool GuardHeartbeatIsFresh(DWORD stamp, DWORD now) {
    // The distance in unsigned arithmetic stays right when the count wraps between the two.
    return static_cast<DWORD>(now - stamp) < kFreshMilliseconds;
}

bool BringGuardedDialogForward(SettingsKey& key, GuardedDialog dialog) {
    HWND window = LiveGuardedDialog(key, dialog, nullptr);
    if (!window) return false;
    CeBringRunningDialogForward(window);
    return true;
}

GuardedDialogRequest::GuardedDialogRequest(SettingsKey& key, GuardedDialog dialog)
    : dialog_(dialog) {
    // An open dialog comes forward at once, whoever holds the opening lock.
    broughtForward_ = BringGuardedDialogForward(key, dialog);
    if (broughtForward_) return;
    // A request of this thread that holds the lock already (it is recursive) covers this one.
    if (!tHeldLock[static_cast<int>(dialog)]) {
        for (int level = 0; level < kLockLevels && !held_; ++level) {
            lock_.reset(CreateMutexW(nullptr, FALSE,
                                     GuardName(dialog, std::to_wstring(level)).c_str()));
            // A holder that ended without releasing leaves the lock abandoned, which is ours
            // then. One that stamps nothing within 5000 ms is passed over: the waiters then
            // take turns at the next lock, so that one of them opens the dialog and the others
            // find it.
            const DWORD waited =
                lock_ ? WaitForSingleObject(lock_.get(), kFreshMilliseconds) : WAIT_FAILED;
            if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
                tHeldLock[static_cast<int>(dialog)] = lock_.get();
                held_ = true;
            }
        }
    }
    broughtForward_ = BringGuardedDialogForward(key, dialog);
    if (broughtForward_) EndOpeningLock(dialog_);
}

GuardedDialogRequest::~GuardedDialogRequest() {
    if (held_ && tHeldLock[static_cast<int>(dialog_)] == lock_.get()) EndOpeningLock(dialog_);
}
