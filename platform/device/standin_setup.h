#pragma once
// Setting up and reading back the stand-in device, for tests and for a person preparing a
// device by hand. Nothing here is called by the product.
#include <windows.h>

#include <string>
#include <vector>

#include "device/ce_device_power.h"
#include "device/contact_records.h"

namespace device {

// Storage cards appear in the order of their names.
void AddStorageCard(const wchar_t* name, DWORD totalMb, DWORD freeMb,
                    DWORD attributes = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_TEMPORARY);
void RemoveStorageCards();
void SetMainStorage(DWORD totalMb, DWORD freeMb);

// A WiFi adapter as the device registers it: HKLM\Comm\<adapter> with "Wireless" = 1, its
// driver key HKLM\Drivers\BuiltIn\<adapter> with "Prefix", an entry in HKLM\Drivers\Active when
// `driverActive`, and its power-manager group "{98C5250D-C29A-4985-AE5F-AFE5367E5006}\<adapter>"
// in the given state.
void InstallWifiAdapter(const wchar_t* adapter, const wchar_t* driverPrefix, bool driverActive,
                        CEDEVICE_POWER_STATE state);
// The power-manager name of a WiFi adapter.
std::wstring WifiDeviceName(const wchar_t* adapter);

// Makes the telephony stand-in log every session it opens ("Apps", "Opened"), which it does
// not by default.
void RecordTelephonySessions();

// Contacts of the phone's contact store, in the order they are added; answers the new
// contact's object id.
DWORD AddContact(const ContactRecord& contact);
void RemoveContacts();

// How long each radio takes to switch (Bluetooth, WiFi adapters installed so far, GSM).
void SetRadioSwitchDelay(DWORD milliseconds);

// Counts that the phone publishes (HKCU).
void SetMissedCalls(DWORD count);
void SetUnreadCount(const wchar_t* unreadKey, DWORD count);  // a key of registry_places.h

// The command lines each stand-in program was started with, oldest first.
std::vector<std::wstring> ProgramStarts(const wchar_t* exeName);
void ClearProgramStarts();

// Copies the stand-in programs next to this module into the Windows folder and the stand-in
// libraries into the system folder, where the device keeps them, and registers the contact
// store's class with the copy there. False when one step failed.
bool InstallStandIns();

}  // namespace device
