#pragma once
// The re-open guard of the details and about dialogs. While a guarded dialog is open its window
// handle is in its product's settings key, with a tick count that its program stores when
// asked; whoever is about to open the dialog asks for that heartbeat and brings the open
// window forward instead.
#include <windows.h>

#include "owners/raii.h"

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

// Every guarded dialog, in the order above: for whoever looks through their values.
constexpr GuardedDialog kGuardedDialogs[] = {
    GuardedDialog::LauncherDetails, GuardedDialog::TaskManagerOptions,
    GuardedDialog::TaskManagerAbout, GuardedDialog::DialerDetails,
    GuardedDialog::DialerAbout, GuardedDialog::DesktopChooser,
    GuardedDialog::DesktopAbout,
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

// The period of the timer by which an open guarded dialog stamps its heartbeat.
constexpr UINT kGuardPeriodMs = 1000;

// The dialog's side: from OnInitDialog and its kGuardPeriodMs timer, and from WM_DESTROY (both 0,
// tick value first). The first stamp of a window writes both values and ends the opening lock
// that a request of the calling thread holds for the dialog; later ones only keep the
// heartbeat in this process, which the guard stores when a request asks for it. From the first
// stamp until the dialog's thread stamps again the dialog counts as alive however long it
// takes to fill; after that its heartbeat is its last stamp, so a dialog whose program stops
// answering stops counting 5000 ms later. A request may pass over a dialog whose program
// stood still for as long as the request's question, and open another: so before its thread
// takes input, a command or a timer after such a stop, and at its stamps, the dialog looks
// again. Named no more and finding the other alive, it brings that one forward and goes with
// every dialog it runs, without their OK or Cancel, so that it saves nothing over the other;
// a superseded dialog answers no question either.
void StampDialogGuard(SettingsKey& key, GuardedDialog dialog, HWND window);
void ClearDialogGuard(SettingsKey& key, GuardedDialog dialog);

// The opener's side: when the stored window is alive, titled as the dialog, and its heartbeat
// (asked of its program, which has a moment to answer; else the one stored last) is fresh, brings forward the dialog that the window's thread runs now and returns true; the
// caller then opens nothing. Otherwise false. As switching to its program does
// (CeBringRunningDialogForward): with a dialog or message box of its thread running over it,
// that one takes the foreground and the stored window, shown, keeps the enabled state that
// dialog gave it; otherwise the stored window comes forward with the windows it owns, shown
// and enabled. Nothing here waits on the dialog's program: what it cannot do at once happens
// when that program answers again.
bool BringGuardedDialogForward(SettingsKey& key, GuardedDialog dialog);

// A request to open a guarded dialog. It holds the dialog's opening lock, shared by every
// process, from its check until the dialog it then opens on the same thread stamps its first
// heartbeat (or until the request ends), so that of two requests at once one opens the dialog
// and the other finds it and brings it forward. A holder that stamps nothing within 5000 ms
// is passed over, as a stale heartbeat is, and the requests that passed over it take turns at
// a lock of their own. A dialog that is open already comes forward without any wait.
class GuardedDialogRequest {
public:
    GuardedDialogRequest(SettingsKey& key, GuardedDialog dialog);
    ~GuardedDialogRequest();
    GuardedDialogRequest(const GuardedDialogRequest&) = delete;
    GuardedDialogRequest& operator=(const GuardedDialogRequest&) = delete;

    // True when the dialog was open already and came forward: the caller opens nothing.
    bool BroughtForward() const { return broughtForward_; }

private:
    GuardedDialog dialog_;
    raii::UniqueHandle lock_;
    bool held_ = false;
    bool broughtForward_ = false;
};
