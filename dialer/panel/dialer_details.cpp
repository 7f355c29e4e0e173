// DoDetails: the dialer's dialogs by mode, each opened once however often it is asked for.
#include "caught_failure.h"
#include "dialer_home.h"
#include "dialog_entry.h"
#include "dialog_guard.h"

namespace {

enum DetailsType : LONG { kDetailsMain = 0, kDetailsSms = 2 };

}  // namespace

STDMETHODIMP MovarinDialerHome::DoDetails(LONG mainWindow, LONG type, LONG) {
    try {
        // Whatever the mode, the list as stored now; but not under a dialog that this process
        // has open on the list (a second request only brings that one forward).
        if (!grid_.DialogOpen()) grid_.Load();
        switch (type) {
        case kDetailsMain: {
            GuardedDialogRequest request(grid_.Settings(), GuardedDialog::DialerDetails);
            if (request.BroughtForward()) return S_OK;
            // A first contact before the list is shown; a cancelled chooser still shows it.
            if (grid_.IsEmpty()) grid_.AddContactFromChooser();
            RunDialerDialog(DialerDialog::Details, grid_);
            break;
        }
        case kDetailsSms:
            // The first argument carries an entry's index for this mode.
            if (ContactEntry* entry = grid_.EntryAt(mainWindow)) entry->SendSms(entry->GetSmsPhone());
            break;
        default: {
            GuardedDialogRequest request(grid_.Settings(), GuardedDialog::DialerAbout);
            if (request.BroughtForward()) return S_OK;
            RunDialerDialog(DialerDialog::About, grid_);
            break;
        }
        }
        return S_OK;
    } catch (...) {
        return ReportCaughtFailure(kClassId, __uuidof(IMovarinDialerHome),
                                   L"The dialog could not be opened");
    }
}
