#pragma once
// Power calls of the target: the extended battery status, the shell's reboot request and the
// key event that presses the power key. On the stand-in device none of them touches the
// machine: the status comes from the "Power" group of the device state and requests are
// recorded there.
#include <windows.h>

// The target's extended power status record (56 bytes).
struct SYSTEM_POWER_STATUS_EX2 {
    BYTE ACLineStatus;        // AC_LINE_OFFLINE 0, AC_LINE_ONLINE 1, unknown 0xFF
    BYTE BatteryFlag;         // BATTERY_FLAG_HIGH 1, LOW 2, CRITICAL 4, CHARGING 8, NO_BATTERY 0x80
    BYTE BatteryLifePercent;  // 0..100, 255 unknown
    BYTE Reserved1;
    DWORD BatteryLifeTime;
    DWORD BatteryFullLifeTime;
    BYTE Reserved2;
    BYTE BackupBatteryFlag;
    BYTE BackupBatteryLifePercent;
    BYTE Reserved3;
    DWORD BackupBatteryLifeTime;
    DWORD BackupBatteryFullLifeTime;
    DWORD BatteryVoltage;  // millivolts
    DWORD BatteryCurrent;  // milliamperes
    DWORD BatteryAverageCurrent;
    DWORD BatteryAverageInterval;
    DWORD BatterymAHourConsumed;
    DWORD BatteryTemperature;  // tenths of a degree Celsius
    DWORD BackupBatteryVoltage;
    BYTE BatteryChemistry;
};
static_assert(sizeof(SYSTEM_POWER_STATUS_EX2) == 56, "the target's record is 56 bytes");

// Fills up to `length` bytes of the record; answers the number of bytes filled, 0 on a bad
// argument. `update` asks the battery driver for a fresh reading (counted in "FreshQueries").
// State "Power": ACLineStatus (0), BatteryFlag (1), BatteryLifePercent (80), BatteryLifeTime
// in seconds (0xFFFFFFFF, not known), BatteryVoltage (3900), BatteryCurrent (0),
// BatteryTemperature (250), BatteryChemistry (4, lithium ion).
DWORD GetSystemPowerStatusEx2(SYSTEM_POWER_STATUS_EX2* status, DWORD length, BOOL update);

// The shell's reboot and power-off request; EWX_REBOOT (2) asks for a soft reset. Recorded as
// "flags" in the "Power" log "ExitWindows"; nothing is shut down.
BOOL CeExitWindowsEx(UINT flags, DWORD reserved);

// The target's key event. Its power key and the flag that keeps the key click silent:
#ifndef VK_OFF
#define VK_OFF 0xDF
#endif
#ifndef KEYEVENTF_SILENT
#define KEYEVENTF_SILENT 0x0004
#endif
// Recorded as "VK FLAGS" in hex in the "Keys" log "Events"; no key reaches any window.
void CeKeybdEvent(BYTE virtualKey, BYTE scanCode, DWORD flags, ULONG_PTR extraInfo);
