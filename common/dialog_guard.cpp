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
// The system's dialog class, which dialogs and message boxes have.
constexpr wchar_t kDialogClass[] = L"#32770";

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

bool IsDialog(HWND window) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    return wcscmp(className, kDialogClass) == 0;
}

// The dialog that the thread of `window` runs now: of that thread's visible dialogs, the
// topmost that takes input, else the topmost, else `window` itself. A dialog run modally over
// its owner disables it, but one made without an owner leaves the dialog under it enabled: the
// Z order tells those apart. Looked for among every top-level window, since the guard usually
// runs in another process than the dialog; none of these calls waits on that process.
HWND RunningDialogOf(HWND window) {
    struct Search {
        DWORD thread;
        HWND enabled;
        HWND visible;
    } search{GetWindowThreadProcessId(window, nullptr), nullptr, nullptr};
    EnumWindows(
        [](HWND candidate, LPARAM lParam) -> BOOL {
            Search& s = *reinterpret_cast<Search*>(lParam);
            if (GetWindowThreadProcessId(candidate, nullptr) != s.thread ||
                !IsWindowVisible(candidate) || !IsDialog(candidate))
                return TRUE;
            // EnumWindows walks from the top of the Z order down.
            if (!s.visible) s.visible = candidate;
            if (!IsWindowEnabled(candidate)) return TRUE;
            s.enabled = candidate;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (search.enabled) return search.enabled;
    return search.visible ? search.visible : window;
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

    HWND running = RunningDialogOf(window);
    if (running == window) {
        CeBringWindowForward(window);
    } else {
        // The dialog under it keeps the state the running one gave it: enabling it would let a
        // person change or delete what the running dialog still edits.
        CeSetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<ULONG_PTR>(running) | 1));
    }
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
