#pragma once
// The stand-in device's state lives in the registry of the Wine prefix that plays the phone,
// under HKEY_LOCAL_MACHINE\Software\StandIn\Device, so that a test or a person can set it
// (for example: wine reg add "HKLM\Software\StandIn\Device" /v PlatformType /d Smartphone).
#include <windows.h>
#include <string>

namespace device {

constexpr const wchar_t kStateKeyPath[] = L"Software\\StandIn\\Device";

// A string value of the device state; false when it is not set.
bool ReadString(const wchar_t* name, std::wstring& out);
// A DWORD value of the device state, or `fallback` when it is not set.
DWORD ReadDword(const wchar_t* name, DWORD fallback);
void WriteString(const wchar_t* name, const wchar_t* value);
void WriteDword(const wchar_t* name, DWORD value);
void DeleteValue(const wchar_t* name);

}  // namespace device
