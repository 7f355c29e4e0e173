/*
 * Loads the phone library on every call, finds the make-call entry by ordinal, and places a call
 * with default flags. The library is freed when `phone` leaves scope, after the call returns.
 */
#include "voice_call.h"

#include "device/phone.h"
#include "owners/raii.h"

bool MakeVoiceCall(const wchar_t* number) {
    raii::UniqueModule phone(LoadLibraryW(kPhoneLibrary));
    if (!phone) return false;
    auto makeCall = reinterpret_cast<PFN_PhoneMakeCall>(reinterpret_cast<void*>(
        GetProcAddress(phone.get(), MAKEINTRESOURCEA(kPhoneMakeCallOrdinal))));
    if (!makeCall) return false;
    PHONEMAKECALLINFO call = {};
    call.cbSize = sizeof(call);
    call.dwFlags = PMCF_DEFAULT;
    call.pszDestAddress = number;
    // Zero from the entry means the call was placed.
    return makeCall(&call) == 0;
}
