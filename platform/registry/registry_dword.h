#pragma once
// The one reader of a REG_DWORD. A missing value, another type or another size (a 2-byte
// REG_DWORD is not a DWORD's low bytes) reads as absent.
#include <windows.h>

#include "owners/raii.h"

// True with `value` set when `name` of the open `key` is a 4-byte REG_DWORD; `value` is left
// alone otherwise.
inline bool ReadRegistryDword(HKEY key, const wchar_t* name, DWORD& value) {
    DWORD type = 0, read = 0, size = sizeof(read);
    if (!key ||
        RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&read), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof(read))
        return false;
    value = read;
    return true;
}

// The value from an open key, or `fallback` when it is absent.
inline DWORD RegistryDword(HKEY key, const wchar_t* name, DWORD fallback) {
    DWORD value = fallback;
    ReadRegistryDword(key, name, value);
    return value;
}

// The value under `path` of `root`, opened for reading only for this call; `fallback` when the
// key or the value is absent.
inline DWORD RegistryDwordAt(HKEY root, const wchar_t* path, const wchar_t* name,
                             DWORD fallback) {
    raii::UniqueHKey key;
    if (RegOpenKeyExW(root, path, 0, KEY_READ, key.put()) != ERROR_SUCCESS) return fallback;
    return RegistryDword(key.get(), name, fallback);
}
