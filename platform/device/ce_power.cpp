#include "device/ce_power.h"

#include <algorithm>
#include <cstring>

#include "device/device_section.h"

DWORD GetSystemPowerStatusEx2(SYSTEM_POWER_STATUS_EX2* status, DWORD length, BOOL update) {
    if (!status || length == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const device::Section power(L"Power");
    if (update) power.Increment(L"FreshQueries");

    SYSTEM_POWER_STATUS_EX2 s{};
    s.ACLineStatus = static_cast<BYTE>(power.ReadDword(L"ACLineStatus", AC_LINE_OFFLINE));
    s.BatteryFlag = static_cast<BYTE>(power.ReadDword(L"BatteryFlag", BATTERY_FLAG_HIGH));
    s.BatteryLifePercent = static_cast<BYTE>(power.ReadDword(L"BatteryLifePercent", 80));
    s.BatteryLifeTime = power.ReadDword(L"BatteryLifeTime", BATTERY_LIFE_UNKNOWN);
    s.BatteryFullLifeTime = BATTERY_LIFE_UNKNOWN;
    s.BackupBatteryFlag = BATTERY_FLAG_UNKNOWN;
    s.BackupBatteryLifePercent = BATTERY_PERCENTAGE_UNKNOWN;
    s.BackupBatteryLifeTime = BATTERY_LIFE_UNKNOWN;
    s.BackupBatteryFullLifeTime = BATTERY_LIFE_UNKNOWN;
    s.BatteryVoltage = power.ReadDword(L"BatteryVoltage", 3900);
    s.BatteryCurrent = power.ReadDword(L"BatteryCurrent", 0);
    s.BatteryTemperature = power.ReadDword(L"BatteryTemperature", 250);
    s.BatteryChemistry = static_cast<BYTE>(power.ReadDword(L"BatteryChemistry", 4));

    const DWORD filled = std::min<DWORD>(length, sizeof(s));
    memcpy(status, &s, filled);
    return filled;
}

BOOL CeExitWindowsEx(UINT flags, DWORD /*reserved*/) {
    device::Section(L"Power").AppendLog(L"ExitWindows", device::Format(L"%u", flags));
    return TRUE;
}

void CeKeybdEvent(BYTE virtualKey, BYTE /*scanCode*/, DWORD flags, ULONG_PTR /*extraInfo*/) {
    device::Section(L"Keys").AppendLog(L"Events", device::Format(L"%02X %X", virtualKey, flags));
}
