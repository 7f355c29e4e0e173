/*
 * Reads registry strings whole: the size is asked first, then the value is read into a buffer one
 * character larger, and read again at the reported size whenever it grew meanwhile; the wrappers
 * return a fallback when the read fails.
 */
#include "registry/registry_string.h"

#include <cwchar>

#include "owners/raii.h"

namespace {

bool Accepted(DWORD type, RegistryText accepted) {
    return type == REG_SZ || (accepted == RegistryText::Expandable && type == REG_EXPAND_SZ);
}

}  // namespace

bool ReadRegistryString(HKEY key, const wchar_t* name, std::wstring& value,
                        RegistryText accepted) {
    if (!key) return false;
    DWORD type = 0, size = 0;
    LONG status = RegQueryValueExW(key, name, nullptr, &type, nullptr, &size);
    std::wstring buf;
    while (status == ERROR_SUCCESS && Accepted(type, accepted)) {
        // One spare character so that a value stored without its NUL still ends.
        buf.assign(size / sizeof(wchar_t) + 1, L'\0');
        DWORD got = size;
        // With size 0 no buffer is passed, so an empty value reads as an empty string.
        status = RegQueryValueExW(key, name, nullptr, &type,
                                  size ? reinterpret_cast<BYTE*>(&buf[0]) : nullptr, &got);
        if (status != ERROR_MORE_DATA) break;
        size = got;  // it grew since: read it again at its new size
        status = ERROR_SUCCESS;
    }
    // The type is checked again because the value may have been rewritten with another type
    // between the two queries.
    if (status != ERROR_SUCCESS || !Accepted(type, accepted)) return false;
    // Cuts at the first NUL: a stored NUL ends the text, or else the spare character does.
    buf.resize(wcsnlen(buf.c_str(), buf.size()));
    value = std::move(buf);
    return true;
}

std::wstring RegistryString(HKEY key, const wchar_t* name, const wchar_t* fallback,
                            RegistryText accepted) {
    std::wstring value;
    if (ReadRegistryString(key, name, value, accepted)) return value;
    return fallback ? fallback : L"";
}

std::wstring RegistryStringAt(HKEY root, const wchar_t* path, const wchar_t* name,
                              const wchar_t* fallback, RegistryText accepted) {
    raii::UniqueHKey key;
    if (RegOpenKeyExW(root, path, 0, KEY_READ, key.put()) != ERROR_SUCCESS)
        return fallback ? fallback : L"";
    return RegistryString(key.get(), name, fallback, accepted);
}
