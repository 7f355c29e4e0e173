#pragma once
// The power manager and device manager calls of the target, as the WiFi switch uses them.
// Each device named to the power manager is a group "DevicePower\<device name>" of the device
// state (a name with a backslash, "{class}\ADAPTER", is a nested key); a device without a
// group is unknown to the power manager.
#include <windows.h>

enum CEDEVICE_POWER_STATE {
    PwrDeviceUnspecified = -1,
    D0 = 0,  // full on
    D1 = 1,
    D2 = 2,
    D3 = 3,
    D4 = 4,  // off
    PwrDeviceMaximum = 5,
};

#define POWER_NAME 0x00000001

// The device's power state: "State" of its group (D4 when unset). ERROR_FILE_NOT_FOUND for
// an unknown device, ERROR_INVALID_PARAMETER unless the device is given by name,
// ERROR_GEN_FAILURE while the group's "ReadFails" is 1.
DWORD GetDevicePower(const wchar_t* device, DWORD deviceFlags, CEDEVICE_POWER_STATE* state);
// Sets the state after "SwitchDelayMs" (1000) of the group, as a radio takes time to power
// up or down; logs "Set <state>" in the group's "Events".
DWORD SetDevicePower(const wchar_t* device, DWORD deviceFlags, CEDEVICE_POWER_STATE state);
// Tells the power manager the state the device needs: "Required", and "Notify <state>" in
// "Events".
DWORD DevicePowerNotify(const wchar_t* device, CEDEVICE_POWER_STATE state, DWORD flags);

// Loads the driver of the key HKLM\<deviceKey>: adds HKLM\Drivers\Active\<nn> with "Name" =
// the key's "Prefix" and "Index" (1) and a colon, and "Key" = deviceKey, and logs deviceKey in
// the "Drivers" log "Activations". Answers a device handle (not a kernel handle: the target
// releases it with DeactivateDevice), or null when the key or its prefix is missing.
HANDLE ActivateDeviceEx(const wchar_t* deviceKey, const void* regEnts, DWORD regEntCount,
                        void* param);
