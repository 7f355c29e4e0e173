#pragma once
// The dialer's dialogs as the model and the panel ask for them. Each runs modally on the
// caller's thread without a parent window and is gone when the call returns; the grid counts
// it as open meanwhile. The dialogs are not part of this build yet: every request opens
// nothing and answers 0, unless a test stands in for the dialogs with a hook.
#include <functional>

class ContactEntry;
class SpeedDialGrid;

enum class DialerDialog {
    PhoneNumbers,  // the display text and the nine numbers of one entry
    Details,       // the details dialog on the grid's list (DoDetails mode 0)
    About,         // the about page with the grid's version text (the other modes)
};

// The dialog's result; 0 when none was shown. The grid's own dialogs take no entry.
int RunDialerDialog(DialerDialog dialog, SpeedDialGrid& grid, ContactEntry& entry);
int RunDialerDialog(DialerDialog dialog, SpeedDialGrid& grid);

// A test's stand-in for the dialogs: called with every request while the dialog counts as
// open (entry null for the grid's dialogs); its answer is the dialog's result. An empty hook
// removes it.
using DialerDialogHook =
    std::function<int(DialerDialog dialog, SpeedDialGrid& grid, ContactEntry* entry)>;
void SetDialerDialogHook(DialerDialogHook hook);
