// What a second tap, a long press and a row of the number menu end in.
#include "contact_entry.h"
#include "dialog_entry.h"
#include "number_menu.h"
#include "speed_dial_grid.h"
#include "test_hooks/tick_source.h"

namespace {

enum class Action { PhoneNumbers, Call, Sms, Menu };

// The click-mode table: what a second tap (hold 0) and a long press (hold 1) run.
Action ActionOf(ClickMode mode, int hold) {
    // Only the named combined modes split on hold; kClickSms, kClickCall and kClickMenu give the
    // same action for a tap and a long press.
    switch (mode) {
    case kClickCallOrSms: return hold ? Action::Sms : Action::Call;
    case kClickSms: return Action::Sms;
    case kClickCall: return Action::Call;
    case kClickMenu: return Action::Menu;
    case kClickCallOrMenu: return hold ? Action::Menu : Action::Call;
    case kClickMenuOrSms: return hold ? Action::Sms : Action::Menu;
    // Any mode not listed, like kClickPhoneNumbers, opens the phone-numbers dialog.
    case kClickPhoneNumbers:
    default: return Action::PhoneNumbers;
    }
}

}  // namespace

void ContactEntry::RunClickAction(int hold) {
    // The hint restarts its life.
    grow_ = 0;
    // Both fields are set before any check, so the hint restarts even when no action runs.
    tapTick_ = seams::TickCount();
    // A contact id of 0 skips the click-mode table and starts the grid's call run with L"0".
    if (contactId_ == 0) {
        if (grid_) grid_->StartCallrun(L"0");
        return;
    }
    switch (ActionOf(GetClickMode(), hold)) {
    case Action::PhoneNumbers:
        if (grid_) RunDialerDialog(DialerDialog::PhoneNumbers, *grid_, *this);
        break;
    case Action::Call:
        if (grid_) grid_->PlaceCall(GetPhone());
        break;
    // SMS is the only action that runs without a grid; the others do nothing when grid_ is null.
    case Action::Sms: SendSms(GetSmsPhone()); break;
    case Action::Menu:
        if (grid_) grid_->ShowNumberMenu(this);
        break;
    }
}

// Returns 0 after a call or SMS, and 1 for a negative row, the Cancel row or an empty number;
// feedback plays for every non-negative row, Cancel included.
int ContactEntry::RunMenuChoice(int row) {
    if (row < 0) return 1;
    if (grid_) grid_->PlayFeedback(2);
    if (row >= CountPhones()) return 1;  // "Cancel"
    bool isSms = false;
    const std::wstring number = GetPhoneText(row, true, &isSms);
    if (number.empty()) return 1;
    if (isSms) SendSms(number.c_str());
    else if (grid_) grid_->PlaceCall(number.c_str());
    return 0;
}

void SpeedDialGrid::ActivateCurrent() {
    if (IsEmpty()) {
        StartCallrun(nullptr);
        return;
    }
    // With entries, the current one acts as on a second tap (hold 0).
    if (ContactEntry* entry = EntryAt(current_)) entry->RunClickAction(0);
}

int SpeedDialGrid::ShowNumberMenu(ContactEntry* entry) {
    return numberMenu_->Open(ownWindow_, entry);
}
