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

    CeSetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<ULONG_PTR>(window) | 1));
    ShowWindow(window, SW_SHOWNORMAL);
    EnableWindow(window, TRUE);
    return true;
}

namespace dialog_guard_internal {
void SetTickSource(DWORD (*source)()) { gTickSource = source; }
}  // namespace dialog_guard_internal
