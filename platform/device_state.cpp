/*
 * Reads and writes single values of the device state key under HKLM, opening the key on each call
 * and closing it on return. Reads open it read-only and answer false or the fallback when the key,
 * the value or its type is missing. Writes and deletes create the key first, and their failures
 * are not reported.
 */
#include "device_state.h"

#include "raii.h"

namespace device {

namespace {

raii::UniqueHKey OpenState(bool create) {
    raii::UniqueHKey key;
    if (create) {
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, kStateKeyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        key.put(), nullptr);
    } else {
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, kStateKeyPath, 0, KEY_READ, key.put());
    }
    return key;
}

}  // namespace

bool ReadString(const wchar_t* name, std::wstring& out) {
    raii::UniqueHKey key = OpenState(false);
    if (!key) return false;
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(key.get(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return false;
    // Allocates one character beyond the data so a value stored without a terminating NUL still
    // ends in one; e.g. 10 bytes of data give a buffer of 6 characters.
    std::wstring buf(size / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(key.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(&buf[0]), &size) !=
        ERROR_SUCCESS)
        return false;
    // Cuts at the first NUL, dropping the terminator and anything stored after it.
    buf.resize(wcsnlen(buf.c_str(), buf.size()));
    out = buf;
    return true;
}

DWORD ReadDword(const wchar_t* name, DWORD fallback) {
    raii::UniqueHKey key = OpenState(false);
    if (!key) return fallback;
    // A value whose data is larger than a DWORD makes the query fail, so the fallback is answered.
    DWORD type = 0, value = 0, size = sizeof(value);
    if (RegQueryValueExW(key.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD)
        return fallback;
    return value;
}

void WriteString(const wchar_t* name, const wchar_t* value) {
    raii::UniqueHKey key = OpenState(true);
    if (!key) return;
    RegSetValueExW(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                   static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
}

void WriteDword(const wchar_t* name, DWORD value) {
    raii::UniqueHKey key = OpenState(true);
    if (!key) return;
    RegSetValueExW(key.get(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
}

void DeleteValue(const wchar_t* name) {
    raii::UniqueHKey key = OpenState(true);
    if (key) RegDeleteValueW(key.get(), name);
}

}  // namespace device
