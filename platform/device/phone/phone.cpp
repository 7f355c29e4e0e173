// The stand-in "phone.dll".
#include <windows.h>

#include <string>

#include "device_state/device_section.h"
#include "device/phone.h"
#include "device/registry_places.h"
#include "registry/registry_dword.h"
#include "text/text_format.h"

namespace {

// A missing value reads as 0, so the missed-calls log then answers S_FALSE.
DWORD MissedCalls() {
    return RegistryDwordAt(HKEY_CURRENT_USER, device::kPhoneStateKey,
                           device::kMissedCallCountValue, 0);
}

}  // namespace

extern "C" HRESULT WINAPI PhoneShowCallLog(DWORD callLogType) {
    const device::Section state(L"Phone");
    // The requested type is logged before any answer is chosen.
    state.AppendLog(L"CallLogShown", FormatText(L"%u", callLogType));
    constexpr DWORD kUnset = 0xFFFFFFFF;
    const DWORD answer = state.ReadDword(L"ShowCallLogResult", kUnset);
    // Any configured value overrides the default, including 0; only the 0xFFFFFFFF marker counts
    // as unset.
    if (answer != kUnset) return static_cast<HRESULT>(answer);
    return callLogType == CALLLOGTYPE_MISSED && MissedCalls() == 0 ? S_FALSE : S_OK;
}

extern "C" LONG WINAPI PhoneMakeCall(PHONEMAKECALLINFO* info) {
    // Both refusals return before anything is logged.
    if (!info || info->cbSize != sizeof(PHONEMAKECALLINFO)) return ERROR_INVALID_PARAMETER;
    const device::Section state(L"Phone");
    const wchar_t* number = info->pszDestAddress ? info->pszDestAddress : L"";
    // A null number is logged as an empty string. Number "123" with PMCF_DEFAULT logs "123 1".
    state.AppendLog(L"Calls", std::wstring(number) + L" " + std::to_wstring(info->dwFlags));
    return static_cast<LONG>(state.ReadDword(L"MakeCallResult", 0));
}
