// An entry's text message: the messaging program addressed to the entry's name.
#include "contact_entry.h"
#include "dialer_strings.h"
#include "number_text.h"
#include "speed_dial_grid.h"
#include "text_message.h"

BOOL ContactEntry::SendSms(const wchar_t* number) {
    // Refused as a call is, and the person told as a call tells them.
    if (number && HoldsControlCharacter(number)) {
        if (grid_) grid_->TellUser(grid_->Text(kStrTextMessageRefused));
        return FALSE;
    }
    return StartTextMessage(name_, number);
}
