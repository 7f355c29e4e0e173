/*
 * Serves the target's battery status from the "Power" group and records reboot and key requests as
 * log lines instead of acting on them.
 */
#include "device/ce_power.h"

#include <algorithm>
#include <cstring>

#include "device_state/device_section.h"
#include "text/text_format.h"

DWORD GetSystemPowerStatusEx2(SYSTEM_POWER_STATUS_EX2* status, DWORD length, BOOL update) {
    // A null record or a zero length answers 0, which is also what callers read as failure.
    if (!status || length == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const device::Section power(L"Power");
    if (update) power.Increment(L"FreshQueries");

    const wchar_t* const names[] = {L"ACLineStatus",   L"BatteryFlag",    L"BatteryLifePercent",
                                    L"BatteryLifeTime", L"BatteryVoltage", L"BatteryCurrent",
                                    L"BatteryTemperature", L"BatteryChemistry"};
    // These are the defaults, in the same order as the names, and they are replaced by any stored
    // values.
    DWORD v[] = {AC_LINE_OFFLINE, BATTERY_FLAG_HIGH, 80, BATTERY_LIFE_UNKNOWN, 3900, 0, 250, 4};
    power.ReadDwords(names, v, sizeof(v) / sizeof(v[0]));

    SYSTEM_POWER_STATUS_EX2 s{};
    // Byte fields keep only the low byte, so a stored BatteryLifePercent of 300 reads as 44.
    s.ACLineStatus = static_cast<BYTE>(v[0]);
    s.BatteryFlag = static_cast<BYTE>(v[1]);
    s.BatteryLifePercent = static_cast<BYTE>(v[2]);
    s.BatteryLifeTime = v[3];
    s.BatteryFullLifeTime = BATTERY_LIFE_UNKNOWN;
    s.BackupBatteryFlag = BATTERY_FLAG_UNKNOWN;
    s.BackupBatteryLifePercent = BATTERY_PERCENTAGE_UNKNOWN;
    s.BackupBatteryLifeTime = BATTERY_LIFE_UNKNOWN;
    s.BackupBatteryFullLifeTime = BATTERY_LIFE_UNKNOWN;
    s.BatteryVoltage = v[4];
    s.BatteryCurrent = v[5];
    s.BatteryTemperature = v[6];
    s.BatteryChemistry = static_cast<BYTE>(v[7]);

    // A short buffer gets a prefix of the record: a length of 8 fills the AC, flag, percent and
    // reserved bytes and the first half of BatteryLifeTime, and answers 8. A larger length is
    // capped at 56.
    const DWORD filled = std::min<DWORD>(length, sizeof(s));
    memcpy(status, &s, filled);
    return filled;
}

BOOL CeExitWindowsEx(UINT flags, DWORD /*reserved*/) {
    device::Section(L"Power").AppendLog(L"ExitWindows", FormatText(L"%u", flags));
    return TRUE;
}

void CeKeybdEvent(BYTE virtualKey, BYTE /*scanCode*/, DWORD flags, ULONG_PTR /*extraInfo*/) {
    // For example, VK_OFF with KEYEVENTF_SILENT is logged as "DF 4".
    device::Section(L"Keys").AppendLog(L"Events", FormatText(L"%02X %X", virtualKey, flags));
}
