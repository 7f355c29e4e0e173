/*
 * Emulates the target's power manager and device manager on top of the device state. Each
 * device-power call first passes CheckDevice, which needs a non-empty name, the POWER_NAME flag
 * and an existing "DevicePower\<name>" group. It then reads or writes that group and logs to the
 * group's "Events". ActivateDeviceEx works on the raw registry instead and claims a numbered slot
 * under HKLM\Drivers\Active.
 */
#include "device/ce_device_power.h"

#include <string>

#include "device_state/device_section.h"
#include "owners/raii.h"
#include "registry/registry_dword.h"
#include "registry/registry_string.h"
#include "text/text_format.h"

namespace {

device::Section DeviceGroup(const wchar_t* device) {
    return device::Section(std::wstring(L"DevicePower\\") + device);
}

DWORD CheckDevice(const wchar_t* device, DWORD flags) {
    // The checks run in this order, so a nameless or unflagged call answers
    // ERROR_INVALID_PARAMETER even when the device would also be unknown.
    if (!device || !*device || !(flags & POWER_NAME)) return ERROR_INVALID_PARAMETER;
    if (!DeviceGroup(device).Exists()) return ERROR_FILE_NOT_FOUND;
    return ERROR_SUCCESS;
}

// An empty "Prefix" counts as missing, and `prefix` is left untouched on failure, so the caller
// gives up rather than build a name like "1:".
bool ReadPrefix(HKEY key, std::wstring& prefix) {
    std::wstring read;
    if (!ReadRegistryString(key, L"Prefix", read) || read.empty()) return false;
    prefix = read;
    return true;
}

}  // namespace

DWORD GetDevicePower(const wchar_t* device, DWORD deviceFlags, CEDEVICE_POWER_STATE* state) {
    const DWORD check = CheckDevice(device, deviceFlags);
    if (check != ERROR_SUCCESS) return check;
    // The device is checked before the output pointer, so an unknown device with a null `state`
    // answers ERROR_FILE_NOT_FOUND, not ERROR_INVALID_PARAMETER.
    if (!state) return ERROR_INVALID_PARAMETER;
    if (DeviceGroup(device).ReadDword(L"ReadFails", 0)) return ERROR_GEN_FAILURE;
    *state = static_cast<CEDEVICE_POWER_STATE>(DeviceGroup(device).ReadDword(L"State", D4));
    return ERROR_SUCCESS;
}

DWORD SetDevicePower(const wchar_t* device, DWORD deviceFlags, CEDEVICE_POWER_STATE state) {
    const DWORD check = CheckDevice(device, deviceFlags);
    if (check != ERROR_SUCCESS) return check;
    // This rejects PwrDeviceUnspecified (-1) and PwrDeviceMaximum (5); DevicePowerNotify has no
    // such range check and stores whatever it is given.
    if (state < D0 || state > D4) return ERROR_INVALID_PARAMETER;
    const device::Section group = DeviceGroup(device);
    // The delay comes before the write, so GetDevicePower keeps answering the old state until the
    // switch finishes.
    Sleep(group.ReadDword(L"SwitchDelayMs", 1000));
    group.WriteDword(L"State", static_cast<DWORD>(state));
    group.AppendLog(L"Events", FormatText(L"Set %d", state));
    return ERROR_SUCCESS;
}

DWORD DevicePowerNotify(const wchar_t* device, CEDEVICE_POWER_STATE state, DWORD flags) {
    const DWORD check = CheckDevice(device, flags);
    if (check != ERROR_SUCCESS) return check;
    const device::Section group = DeviceGroup(device);
    group.WriteDword(L"Required", static_cast<DWORD>(state));
    group.AppendLog(L"Events", FormatText(L"Notify %d", state));
    return ERROR_SUCCESS;
}

HANDLE ActivateDeviceEx(const wchar_t* deviceKey, const void* /*regEnts*/, DWORD /*regEntCount*/,
                        void* /*param*/) {
    if (!deviceKey) return nullptr;
    raii::UniqueHKey driver;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, deviceKey, 0, KEY_READ, driver.put()) != ERROR_SUCCESS)
        return nullptr;
    std::wstring prefix;
    if (!ReadPrefix(driver.get(), prefix)) return nullptr;
    const DWORD index = RegistryDword(driver.get(), L"Index", 1);

    raii::UniqueHKey active;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Drivers\\Active", 0, nullptr, 0, KEY_ALL_ACCESS,
                        nullptr, active.put(), nullptr) != ERROR_SUCCESS)
        return nullptr;
    // Slots 01 to 99 are tried in order. If all 99 already exist, the loop ends and null is
    // answered.
    for (DWORD slot = 1; slot < 100; ++slot) {
        const std::wstring slotName = FormatText(L"%02u", slot);
        raii::UniqueHKey entry;
        DWORD disposition = 0;
        if (RegCreateKeyExW(active.get(), slotName.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            entry.put(), &disposition) != ERROR_SUCCESS)
            return nullptr;
        // Only a key that this call created counts as free; a slot left by an earlier activation
        // is skipped, not reused.
        if (disposition != REG_CREATED_NEW_KEY) continue;
        // For example, Prefix "NDS" with Index 1 gives "NDS1:". The stored size below includes the
        // terminating null.
        const std::wstring name = FormatText(L"%ls%u:", prefix.c_str(), index);
        RegSetValueExW(entry.get(), L"Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(name.c_str()),
                       static_cast<DWORD>((name.size() + 1) * sizeof(wchar_t)));
        RegSetValueExW(entry.get(), L"Key", 0, REG_SZ, reinterpret_cast<const BYTE*>(deviceKey),
                       static_cast<DWORD>((wcslen(deviceKey) + 1) * sizeof(wchar_t)));
        device::Section(L"Drivers").AppendLog(L"Activations", deviceKey);
        // The handle is only an encoded slot number: slot 3 gives 0x1003.
        return reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(0x1000 + slot));
    }
    return nullptr;
}
