#include "dialog_guard.h"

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

// Deeper than any chain of dialogs that one dialog opens over another.
constexpr int kMaxOwnedDepth = 16;
// The system's dialog class, which dialogs and message boxes have.
constexpr wchar_t kDialogClass[] = L"#32770";

// The visible dialog (or message box) that `owner` owns and that lies highest in the Z order,
// or null: the one it runs modally over itself. Other windows it owns, such as its menu bar,
// are no dialogs. Looked for among every top-level window, since the guard usually runs in
// another process than the dialog.
HWND TopOwnedDialog(HWND owner) {
    struct Search {
        HWND owner;
        HWND found;
    } search{owner, nullptr};
    EnumWindows(
        [](HWND window, LPARAM lParam) -> BOOL {
            Search& s = *reinterpret_cast<Search*>(lParam);
            if (GetWindow(window, GW_OWNER) != s.owner || !IsWindowVisible(window)) return TRUE;
            wchar_t className[16] = {};
            GetClassNameW(window, className, 16);
            if (wcscmp(className, kDialogClass) != 0) return TRUE;
            s.found = window;  // EnumWindows walks from the top of the Z order down
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

BOOL BringForwardWithOwned(HWND window) {
    return CeSetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<ULONG_PTR>(window) | 1));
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
    // Another program may have been given the same handle since: the title must match.
    wchar_t title[kTitleChars] = {};
    GetWindowTextW(window, title, kTitleChars);
    if (title[0] == L'\0' || wcscmp(title, values.title) != 0) return false;

    BringForwardWithOwned(window);
    ShowWindow(window, SW_SHOWNORMAL);
    // A dialog that the open one runs modally over itself has disabled it and edits what the
    // open one holds: that dialog (and any it opened in turn) comes to the top and keeps the
    // input. Enabling the window under it would let a person delete what it still edits.
    HWND top = window;
    for (int depth = 0; depth < kMaxOwnedDepth; ++depth) {
        HWND owned = TopOwnedDialog(top);
        if (!owned) break;
        top = owned;
        BringForwardWithOwned(top);
    }
    if (top == window) EnableWindow(window, TRUE);
    return true;
}

namespace dialog_guard_internal {
void SetTickSource(DWORD (*source)()) { gTickSource = source; }
}  // namespace dialog_guard_internal
