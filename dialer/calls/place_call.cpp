// The grid's call path: a service code goes to the radio layer as a USSD request, any other
// number to the phone library.
#include "dialer_strings.h"
#include "number_text.h"
#include "speed_dial_grid.h"
#include "voice_call.h"

int SpeedDialGrid::PlaceCall(const wchar_t* number) {
    if (!number || !*number) return 0;
    // Dialled raw, or sent as one service request with its line break, such a number would
    // reach the network as nobody typed it; the text-message path refuses it too.
    if (HoldsControlCharacter(number)) {
        TellUser(Text(kStrControlCharacterRefused));
        return 0;
    }
    if (ussd_.IsUssd(number)) {
        if (!ussd_.Send(number)) TellUser(ussd_.LastError());
        return 1;
    }
    return MakeVoiceCall(number) ? 1 : 0;
}
