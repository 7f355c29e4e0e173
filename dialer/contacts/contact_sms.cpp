// An entry's text message: the messaging program addressed to the entry's name.
#include "contact_entry.h"
#include "speed_dial_grid.h"
#include "text_message.h"

BOOL ContactEntry::SendSms(const wchar_t* number) {
    // Refused as a call is, and the person told why, as a call tells them.
    if (const UINT refusal = TextMessageRefusal(number)) {
        if (grid_) grid_->TellUser(grid_->Text(refusal));
        return FALSE;
    }
    return StartTextMessage(name_, number);
}
