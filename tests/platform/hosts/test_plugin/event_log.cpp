/*
 * Keeps one string value and one DWORD count per plug-in name under the test log key, so the
 * records outlive the host process. Each call opens or creates the key anew, and does nothing when
 * that fails.
 */
#include "event_log.h"

#include "test_plugin_ids.h"

#include <owners/raii.h>

#include <vector>

namespace {

raii::UniqueHKey OpenLog() {
    raii::UniqueHKey key;
    RegCreateKeyExW(HKEY_CURRENT_USER, kTestLogKeyPath, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                    key.put(), nullptr);
    return key;
}

}  // namespace

void AppendEvent(const std::wstring& name, const std::wstring& entry) {
    raii::UniqueHKey key = OpenLog();
    if (!key) return;
    std::wstring text;
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        type == REG_SZ && size > 0) {
        // One extra zeroed character ensures the text ends in a null even when the stored value
        // has none.
        std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, 0);
        if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()),
                             &size) == ERROR_SUCCESS)
            text = buffer.data();
    }
    // Each entry ends with ";", so the log reads like "site;init ...;paint ...;".
    text += entry + L";";
    RegSetValueExW(key.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void CountTimer(const std::wstring& name) {
    raii::UniqueHKey key = OpenLog();
    if (!key) return;
    const std::wstring valueName = name + L"Timers";
    DWORD count = 0, type = 0, size = sizeof(count);
    // A missing or non-DWORD value counts as 0, so the first timer writes 1.
    if (RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&count), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD)
        count = 0;
    ++count;
    RegSetValueExW(key.get(), valueName.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), sizeof(count));
}
