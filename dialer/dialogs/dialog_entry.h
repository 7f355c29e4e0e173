#pragma once
// The dialer's dialogs as the model asks for them. Each runs modally on the caller's thread
// without a parent window and is gone when the call returns. The dialogs are not part of this
// build yet: every request opens nothing and answers 0.
class ContactEntry;
class SpeedDialGrid;

enum class DialerDialog {
    PhoneNumbers,  // the display text and the nine numbers of one entry
};

// The dialog's result; 0 when none was shown.
int RunDialerDialog(DialerDialog dialog, SpeedDialGrid& grid, ContactEntry& entry);
