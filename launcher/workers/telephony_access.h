#pragma once
// The GSM radio behind the GSM item and its workers: read from the phone's published status
// when it has one, else from the cellular line's equipment state; switched through the
// equipment state and network registration.
#include <windows.h>

#include <string>

#include "owners/raii.h"

// The application names the telephony service sees for the two uses.
constexpr const wchar_t kTelephonySwitchApp[] = L"MovarinLauncher";
constexpr const wchar_t kTelephonyPollApp[] = L"MovarinLauncher1";

class TelephonyRecord {
public:
    explicit TelephonyRecord(const wchar_t* appName) : appName_(appName) {}
    TelephonyRecord(const TelephonyRecord&) = delete;
    TelephonyRecord& operator=(const TelephonyRecord&) = delete;

    // Whether the GSM radio is on; a failure of every source reads as off.
    bool GsmRadioOn();
    // target 1 on, 2 off, 3 toggle. A toggle while the radio support is unknown changes
    // nothing; a telephony failure at any step leaves the radio as it is.
    void SetGsmRadio(int target);

private:
    std::wstring appName_;
    raii::UniqueHKey phoneKey_;  // HKLM\System\State\Phone, opened on first use
};
