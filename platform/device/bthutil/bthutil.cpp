// The stand-in "BthUtil.dll".
#include <windows.h>

#include "device/bluetooth.h"
#include "device_state/device_section.h"
#include "device/registry_places.h"
#include "owners/raii.h"
#include "registry/registry_dword.h"
#include "text/text_format.h"

namespace {

device::Section State() { return device::Section(L"Bluetooth"); }

void PublishMode(DWORD mode) {
    raii::UniqueHKey hardware;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, device::kHardwareStateKey, 0, nullptr, 0,
                        KEY_ALL_ACCESS, nullptr, hardware.put(), nullptr) != ERROR_SUCCESS)
        return;
    DWORD bits = RegistryDword(hardware.get(), L"Bluetooth", 0);
    bits &= ~0x3u;
    if (mode == BTH_CONNECTABLE) bits |= 0x1;
    if (mode == BTH_DISCOVERABLE) bits |= 0x3;
    RegSetValueExW(hardware.get(), L"Bluetooth", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&bits),
                   sizeof(bits));
}

}  // namespace

extern "C" __declspec(dllexport) int WINAPI BthGetMode(DWORD* mode) {
    if (!mode) return ERROR_INVALID_PARAMETER;
    if (!State().ReadDword(L"Present", 1)) return ERROR_SERVICE_NOT_ACTIVE;
    *mode = State().ReadDword(L"Mode", BTH_POWER_OFF);
    return ERROR_SUCCESS;
}

extern "C" __declspec(dllexport) int WINAPI BthSetMode(DWORD mode) {
    if (mode > BTH_DISCOVERABLE) return ERROR_INVALID_PARAMETER;
    if (!State().ReadDword(L"Present", 1)) return ERROR_SERVICE_NOT_ACTIVE;
    Sleep(State().ReadDword(L"SwitchDelayMs", 1500));
    State().WriteDword(L"Mode", mode);
    State().AppendLog(L"Events", FormatText(L"SetMode %u", mode));
    PublishMode(mode);
    return ERROR_SUCCESS;
}
