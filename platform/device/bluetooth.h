#pragma once
// "BthUtil.dll", the target's Bluetooth library, is loaded by name; these are its entries.
// The stand-in library built here keeps the mode in the device state group "Bluetooth":
//   Mode           BTH_POWER_OFF 0, BTH_CONNECTABLE 1, BTH_DISCOVERABLE 2 (0)
//   SwitchDelayMs  the time a mode change takes (1500)
//   Present        0 makes both entries fail, as with the radio missing (1)
// A change is logged as "SetMode <mode>" in "Events" and published, as on the device, in
// REG_DWORD "Bluetooth" of HKLM\System\State\Hardware (bit 0x1 on, bit 0x2 discoverable).
#include <windows.h>

#define BTH_POWER_OFF 0
#define BTH_CONNECTABLE 1
#define BTH_DISCOVERABLE 2

constexpr const wchar_t kBthUtilLibrary[] = L"BthUtil.dll";
constexpr const char kBthGetModeEntry[] = "BthGetMode";
constexpr const char kBthSetModeEntry[] = "BthSetMode";

// Both answer 0 on success, an error code otherwise.
typedef int(WINAPI* PFN_BthGetMode)(DWORD* mode);
typedef int(WINAPI* PFN_BthSetMode)(DWORD mode);
