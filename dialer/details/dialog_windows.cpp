// The dialer's dialogs behind the one entry of dialogs/dialog_entry.h.
#include "about_dialog.h"
#include "details_dialog.h"
#include "dialog_entry.h"
#include "phone_numbers_dialog.h"
#include "speed_dial_grid.h"

// Each dialog is built, run modally and destroyed inside its own case, and its DoModal result is
// the answer. An enumerator with no case answers 0.
int ShowDialerDialog(DialerDialog dialog, SpeedDialGrid& grid, ContactEntry* entry) {
    switch (dialog) {
    case DialerDialog::PhoneNumbers:
        // The phone-number dialog gets no parent window and works only on the entry passed in.
        return int(CDialogEditPhone(nullptr, entry).DoModal());
    case DialerDialog::Details:
        return int(CMovarinDialerOptionsDlg(grid).DoModal());
    case DialerDialog::About:
        return int(CDialogAbout(&grid, grid.VersionText()).DoModal());
    }
    return 0;
}
