#pragma once
// The re-open guard of the details and about dialogs. While a guarded dialog is open it stamps
// a tick count and its window handle into its product's settings key every second; whoever is
// about to open it checks that heartbeat and brings the open window forward instead.
#include <windows.h>

class SettingsKey;

enum class GuardedDialog {
    LauncherDetails,
    TaskManagerOptions,
    TaskManagerAbout,
    DialerDetails,
    DialerAbout,
    DesktopChooser,
    DesktopAbout,
};

struct DialogGuardValues {
    const wchar_t* product;    // the settings key's product word (company "Movarin")
    const wchar_t* hwndValue;  // DWORD: the open dialog's window
    const wchar_t* tickValue;  // DWORD: the tick count of its last heartbeat
    const wchar_t* title;      // the dialog's caption, compared exactly
};

const DialogGuardValues& GuardValuesOf(GuardedDialog dialog);

// A heartbeat stamped at `stamp` still holds at `now` for 5000 ms, across the wrap of the
// 32-bit tick count.
bool GuardHeartbeatIsFresh(DWORD stamp, DWORD now);

// The dialog's side: from OnInitDialog and its 1000 ms timer (tick value first), and from
// WM_DESTROY (both 0, tick value first).
void StampDialogGuard(SettingsKey& key, GuardedDialog dialog, HWND window);
void ClearDialogGuard(SettingsKey& key, GuardedDialog dialog);

// The opener's side: when the stored window is alive, titled as the dialog, and its heartbeat
// is fresh, brings it (and the windows it owns) to the front, shows it and returns true; the
// caller then opens nothing. Otherwise false. With a dialog of its own open over it, the
// topmost of those dialogs takes the foreground and the window stays disabled as that dialog
// left it; otherwise the window is enabled.
bool BringGuardedDialogForward(SettingsKey& key, GuardedDialog dialog);

namespace dialog_guard_internal {
// The tick source of stamps and checks; null restores GetTickCount. For tests.
void SetTickSource(DWORD (*source)());
}  // namespace dialog_guard_internal
