// The grid's call path: a service code goes to the radio layer as a USSD request, any other
// number to the phone library.
#include "dialer_strings.h"
#include "number_text.h"
#include "speed_dial_grid.h"
#include "test_seams.h"
#include "voice_call.h"

int SpeedDialGrid::PlaceCall(const wchar_t* number) {
    if (!number || !*number) return 0;
    auto tell = [this](const wchar_t* text) {
        const std::wstring name = Text(kStrDialerCaption);
        std::wstring caption = name;
        ReplaceProductName(caption, name);
        seams::ShowMessageBox(nullptr, text, caption.c_str(), MB_OK);
    };
    // Dialled raw, or sent as one service request with its line break, such a number would
    // reach the network as nobody typed it; the text-message path refuses it too.
    if (HoldsControlCharacter(number)) {
        tell(Text(kStrControlCharacterRefused).c_str());
        return 0;
    }
    if (ussd_.IsUssd(number)) {
        if (!ussd_.Send(number)) tell(ussd_.LastError().c_str());
        return 1;
    }
    return MakeVoiceCall(number) ? 1 : 0;
}
