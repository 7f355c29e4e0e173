#pragma once
// Bluetooth and WiFi access behind the radio items and their workers. An item keeps one
// record and every worker thread run keeps its own, so a thread never shares a library
// handle or registry handle with the host's thread.
#include <windows.h>

#include <string>

#include "device/bluetooth.h"
#include "owners/raii.h"

class RadioAccess {
public:
    RadioAccess() = default;
    ~RadioAccess() { Release(); }
    RadioAccess(const RadioAccess&) = delete;
    RadioAccess& operator=(const RadioAccess&) = delete;

    // The Bluetooth mode (BTH_POWER_OFF, BTH_CONNECTABLE, BTH_DISCOVERABLE): from the
    // published hardware state unless `skipRegistry`, else (or when that is unreadable) from
    // the library. False when unknown.
    bool BluetoothMode(bool skipRegistry, DWORD& mode);
    // Asks the library for the mode; false when it failed or the library is missing.
    bool SetBluetoothMode(DWORD mode);

    // The first adapter under HKLM\Comm with a non-zero "Wireless"; empty when none.
    // Found once, then kept.
    const std::wstring& WifiAdapter();
    // The adapter's power state: false when unknown, else `on` unless it is D4.
    bool WifiPowerState(bool& on);
    // Powers the adapter on or off, loading its driver first when switching on; at most three
    // tries. Nothing without an adapter.
    void SetWifiPower(bool on);

    // Closes both registry handles, frees the library and forgets the adapter.
    void Release();

private:
    bool LoadBthUtil();
    bool DriverActive(std::wstring* driverKey);

    raii::UniqueHKey hardwareKey_;  // HKLM\System\State\Hardware
    raii::UniqueHKey commKey_;      // HKLM\Comm
    raii::UniqueModule bthUtil_;
    PFN_BthGetMode bthGetMode_ = nullptr;
    PFN_BthSetMode bthSetMode_ = nullptr;
    std::wstring wifiAdapter_;
};
