// The grid's call path: a service code goes to the radio layer as a USSD request, any other
// number to the phone library.
#include "dialer_strings.h"
#include "speed_dial_grid.h"
#include "test_seams.h"
#include "voice_call.h"

int SpeedDialGrid::PlaceCall(const wchar_t* number) {
    if (!number || !*number) return 0;
    if (ussd_.IsUssd(number)) {
        if (!ussd_.Send(number)) {
            const std::wstring name = Text(kStrDialerCaption);
            std::wstring caption = name;
            ReplaceProductName(caption, name);
            seams::ShowMessageBox(nullptr, ussd_.LastError().c_str(), caption.c_str(), MB_OK);
        }
        return 1;
    }
    return MakeVoiceCall(number) ? 1 : 0;
}
