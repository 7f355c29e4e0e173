/*
 * Reads and switches the Bluetooth and WiFi radios through the registry, a Bluetooth library
 * loaded on demand and the device power calls. Registry keys, the library and the WiFi adapter's
 * name are opened or found lazily and cached in the object until Release. Bluetooth prefers the
 * published hardware state and falls back to the library. WiFi finds its adapter under HKLM\Comm
 * and builds a power device name from it. Before powering the adapter on, it looks below
 * HKLM\Drivers for the adapter's driver and activates that driver when no entry of
 * HKLM\Drivers\Active names its prefix.
 */
#include "radio_access.h"

#include <cwctype>

#include "device/ce_device_power.h"
#include "registry/registry_dword.h"
#include "registry/registry_string.h"
#include "test_hooks/test_seams.h"

namespace {

constexpr const wchar_t kWifiPowerClass[] = L"{98C5250D-C29A-4985-AE5F-AFE5367E5006}";
// Each enumeration loop below, one per key visited during recursion, looks at no more than this
// many subkeys.
constexpr DWORD kMaxSubkeys = 300;

// Tries the part at every start offset of the text and ignores case. An empty part, or one longer
// than the text, never matches. Example: text "Abc" and part "BC" try offsets 0 and 1 and match at
// 1.
bool ContainsNoCase(const std::wstring& text, const std::wstring& part) {
    if (part.empty() || part.size() > text.size()) return false;
    for (size_t i = 0; i + part.size() <= text.size(); ++i) {
        if (_wcsnicmp(text.c_str() + i, part.c_str(), part.size()) == 0) return true;
    }
    return false;
}

// Depth first below `path` (relative to HKLM): the path of the first subkey whose name
// contains `needle`.
bool FindSubkeyContaining(const std::wstring& path, const std::wstring& needle,
                          std::wstring& found) {
    raii::UniqueHKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS)
        return false;
    for (DWORD i = 0; i < kMaxSubkeys; ++i) {
        wchar_t name[256];
        DWORD len = 256;
        const LONG rc = RegEnumKeyExW(key.get(), i, name, &len, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_MORE_DATA) continue;
        if (rc != ERROR_SUCCESS) break;
        const std::wstring child = path + L"\\" + name;
        if (ContainsNoCase(name, needle)) {
            found = child;
            return true;
        }
        // The search recurses into a child before it looks at that child's later siblings, so a
        // deeper match under an earlier child wins over a later sibling whose own name matches.
        if (FindSubkeyContaining(child, needle, found)) return true;
    }
    return false;
}

std::wstring WifiDeviceName(const std::wstring& adapter) {
    return std::wstring(kWifiPowerClass) + L"\\" + adapter;
}

}  // namespace

// The library is loaded only once, and a failed load leaves bthUtil_ empty so the next call tries
// again. A missing entry point still returns true, so callers must also test each function
// pointer.
bool RadioAccess::LoadBthUtil() {
    if (!bthUtil_) {
        bthUtil_.reset(LoadLibraryW(kBthUtilLibrary));
        if (!bthUtil_) return false;
        bthGetMode_ =
            reinterpret_cast<PFN_BthGetMode>(GetProcAddress(bthUtil_.get(), kBthGetModeEntry));
        bthSetMode_ =
            reinterpret_cast<PFN_BthSetMode>(GetProcAddress(bthUtil_.get(), kBthSetModeEntry));
    }
    return true;
}

bool RadioAccess::BluetoothMode(bool skipRegistry, DWORD& mode) {
    if (!skipRegistry) {
        // A failed open leaves the handle empty, so each later call tries to open it again.
        if (!hardwareKey_)
            RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"System\\State\\Hardware", 0, KEY_READ,
                          hardwareKey_.put());
        DWORD bits = 0;
        if (hardwareKey_ && ReadRegistryDword(hardwareKey_.get(), L"Bluetooth", bits)) {
            // Bit 0x2 takes precedence over bit 0x1: a value of 3 or 2 gives BTH_DISCOVERABLE, 1
            // gives BTH_CONNECTABLE and 0 gives BTH_POWER_OFF.
            mode = (bits & 0x2) ? BTH_DISCOVERABLE : (bits & 0x1) ? BTH_CONNECTABLE : BTH_POWER_OFF;
            return true;
        }
    }
    if (!LoadBthUtil() || !bthGetMode_) return false;
    DWORD answer = 0;
    if (bthGetMode_(&answer) != 0) return false;
    mode = answer;
    return true;
}

bool RadioAccess::SetBluetoothMode(DWORD mode) {
    if (!LoadBthUtil() || !bthSetMode_) return false;
    // The stack needs a moment before it takes a new mode, and another before it reports it.
    seams::Wait(1000);
    const int rc = bthSetMode_(mode);
    seams::Wait(100);
    return rc == 0;
}

const std::wstring& RadioAccess::WifiAdapter() {
    // An empty cache means no adapter has been found yet, so on a device without a wireless
    // adapter every call scans HKLM\Comm again.
    if (!wifiAdapter_.empty()) return wifiAdapter_;
    if (!commKey_ &&
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Comm", 0, KEY_READ, commKey_.put()) != ERROR_SUCCESS)
        return wifiAdapter_;
    for (DWORD i = 0; i < kMaxSubkeys; ++i) {
        wchar_t name[254];  // longer names are not adapters
        DWORD len = 254;
        const LONG rc =
            RegEnumKeyExW(commKey_.get(), i, name, &len, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_MORE_DATA) continue;
        if (rc != ERROR_SUCCESS) break;
        raii::UniqueHKey adapter;
        DWORD wireless = 0;
        if (RegOpenKeyExW(commKey_.get(), name, 0, KEY_READ, adapter.put()) == ERROR_SUCCESS &&
            ReadRegistryDword(adapter.get(), L"Wireless", wireless) && wireless != 0) {
            wifiAdapter_ = name;
            break;
        }
    }
    return wifiAdapter_;
}

bool RadioAccess::WifiPowerState(bool& on) {
    const std::wstring& adapter = WifiAdapter();
    if (adapter.empty()) return false;
    CEDEVICE_POWER_STATE state = PwrDeviceUnspecified;
    if (GetDevicePower(WifiDeviceName(adapter).c_str(), POWER_NAME, &state) != ERROR_SUCCESS)
        return false;
    on = state != D4;
    return true;
}

// Whether the adapter's driver is loaded: its driver key (found by the adapter's name, or the
// first half of a name longer than 4 characters) has a "Prefix" that one of the entries of
// HKLM\Drivers\Active names.
bool RadioAccess::DriverActive(std::wstring* driverKey) {
    const std::wstring& adapter = WifiAdapter();
    if (adapter.empty()) return false;
    // Example: adapter "ABCDEFGH" (8 characters) searches for "ABCD", while "WLAN" (4 characters)
    // is searched for whole.
    const std::wstring needle = adapter.size() > 4 ? adapter.substr(0, adapter.size() / 2) : adapter;
    std::wstring keyPath;
    if (!FindSubkeyContaining(L"Drivers", needle, keyPath)) return false;
    // The driver key is handed back even when the checks below fail. SetWifiPower depends on this
    // to activate a driver that is not running.
    if (driverKey) *driverKey = keyPath;

    raii::UniqueHKey driver;
    std::wstring prefix;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_READ, driver.put()) !=
            ERROR_SUCCESS ||
        !ReadRegistryString(driver.get(), L"Prefix", prefix) || prefix.empty())
        return false;

    raii::UniqueHKey active;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Drivers\\Active", 0, KEY_READ, active.put()) !=
        ERROR_SUCCESS)
        return false;
    for (DWORD i = 0; i < kMaxSubkeys; ++i) {
        wchar_t name[256];
        DWORD len = 256;
        const LONG rc = RegEnumKeyExW(active.get(), i, name, &len, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_MORE_DATA) continue;
        if (rc != ERROR_SUCCESS) break;
        raii::UniqueHKey entry;
        std::wstring loaded;
        if (RegOpenKeyExW(active.get(), name, 0, KEY_READ, entry.put()) == ERROR_SUCCESS &&
            ReadRegistryString(entry.get(), L"Name", loaded) && ContainsNoCase(loaded, prefix))
            return true;
    }
    return false;
}

void RadioAccess::SetWifiPower(bool on) {
    const std::wstring adapter = WifiAdapter();
    if (adapter.empty()) return;
    const std::wstring device = WifiDeviceName(adapter);
    const bool activeAtStart = DriverActive(nullptr);
    // A driver that was not running needs far longer to follow a power request.
    const DWORD settle = activeAtStart ? 500 : 5000;
    const CEDEVICE_POWER_STATE target = on ? D0 : D4;
    bool loaded = false;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Activation is tried only when switching on a driver that was inactive at the start. It
        // stops being tried once one activation has returned a usable handle.
        if (!activeAtStart && on && !loaded) {
            std::wstring driverKey;
            // The driver is checked again first, so one that has come up since the last attempt is
            // not activated twice. An empty key means no driver was found, and then nothing is
            // activated.
            if (!DriverActive(&driverKey) && !driverKey.empty()) {
                HANDLE handle = ActivateDeviceEx(driverKey.c_str(), nullptr, 0, nullptr);
                loaded = handle != nullptr && handle != INVALID_HANDLE_VALUE;
                seams::Wait(5000);
            }
        }
        // Each attempt sends both the notification and the direct request, each followed by the
        // settle time, and the loop ends early only when the state read back equals the target.
        // Example: switching on an inactive driver that activates on the first try, with no
        // attempt succeeding, waits 5000 + 3 × 10000 = 35000 ms.
        DevicePowerNotify(device.c_str(), target, POWER_NAME);
        seams::Wait(settle);
        SetDevicePower(device.c_str(), POWER_NAME, target);
        seams::Wait(settle);
        CEDEVICE_POWER_STATE now = PwrDeviceUnspecified;
        if (GetDevicePower(device.c_str(), POWER_NAME, &now) == ERROR_SUCCESS && now == target)
            break;
    }
}

// The function pointers are cleared before the library is freed. The adapter name is dropped so
// the next use scans HKLM\Comm again.
void RadioAccess::Release() {
    hardwareKey_.reset();
    commKey_.reset();
    bthGetMode_ = nullptr;
    bthSetMode_ = nullptr;
    bthUtil_.reset();
    wifiAdapter_.clear();
}
