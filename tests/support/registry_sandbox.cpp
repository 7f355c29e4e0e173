/*
 * Registry helpers for tests, built on the plain advapi32 calls. Writers create their key first
 * and ignore failures; readers open with KEY_READ and return false or a fallback when the key or
 * value is missing or of another type. SetKeyWritable and SetKeyReadable both go through
 * SetKeyAccess. CollectTree walks a key depth first into a flat map.
 */
#include "registry_sandbox.h"

#include <sddl.h>

#include "owners/raii.h"

#include <algorithm>
#include <cwchar>

namespace testreg {

void DeleteTree(HKEY root, const wchar_t* path) {
    // Both results are ignored, so a missing key passes silently.
    RegDeleteTreeW(root, path);
    RegDeleteKeyW(root, path);
}

bool KeyExists(HKEY root, const wchar_t* path) {
    raii::UniqueHKey key;
    return RegOpenKeyExW(root, path, 0, KEY_READ, key.put()) == ERROR_SUCCESS;
}

void CreateKey(HKEY root, const wchar_t* path) {
    raii::UniqueHKey key;
    RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(), nullptr);
}

namespace {

// The key's access list set to `sddl`, creating the key.
bool SetKeyAccess(HKEY root, const wchar_t* path, const wchar_t* sddl) {
    // The key is created first, then reopened with only the rights needed to replace its access
    // list.
    CreateKey(root, path);
    raii::UniqueHKey key;
    if (RegOpenKeyExW(root, path, 0, READ_CONTROL | WRITE_DAC, key.put()) != ERROR_SUCCESS)
        return false;
    PSECURITY_DESCRIPTOR sd = nullptr;
    // The text descriptor is converted into one allocated by the system, freed below once
    // RegSetKeySecurity has run, whether or not it succeeded.
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &sd, nullptr))
        return false;
    const LONG status = RegSetKeySecurity(key.get(), DACL_SECURITY_INFORMATION, sd);
    LocalFree(sd);
    return status == ERROR_SUCCESS;
}

}  // namespace

bool SetKeyWritable(HKEY root, const wchar_t* path, bool writable) {
    // Everyone: all access, or read and change the access list.
    return SetKeyAccess(root, path, writable ? L"D:(A;;KA;;;WD)" : L"D:P(A;;KRWD;;;WD)");
}

bool SetKeyReadable(HKEY root, const wchar_t* path, bool readable) {
    // Everyone: all access, or only read and change the access list itself.
    return SetKeyAccess(root, path, readable ? L"D:(A;;KA;;;WD)" : L"D:P(A;;RCWD;;;WD)");
}

void WriteRaw(HKEY root, const wchar_t* path, const wchar_t* name, DWORD type, const void* data,
              DWORD size) {
    raii::UniqueHKey key;
    RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(), nullptr);
    RegSetValueExW(key.get(), name, 0, type, static_cast<const BYTE*>(data), size);
}

void WriteDword(HKEY root, const wchar_t* path, const wchar_t* name, DWORD value) {
    WriteRaw(root, path, name, REG_DWORD, &value, sizeof(value));
}

void WriteString(HKEY root, const wchar_t* path, const wchar_t* name, const std::wstring& value) {
    // The size counts the terminating null: "ab" is written as 6 bytes.
    WriteRaw(root, path, name, REG_SZ, value.c_str(),
             static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

bool ReadRaw(HKEY root, const wchar_t* path, const wchar_t* name, DWORD* type,
             std::vector<BYTE>* data) {
    raii::UniqueHKey key;
    if (RegOpenKeyExW(root, path, 0, KEY_READ, key.put()) != ERROR_SUCCESS) return false;
    DWORD size = 0, t = 0;
    // A first query with no buffer only asks for the size, so the second gets a buffer exactly
    // that big; an empty value gives a size of 0.
    if (RegQueryValueExW(key.get(), name, nullptr, &t, nullptr, &size) != ERROR_SUCCESS) return false;
    data->assign(size, 0);
    if (RegQueryValueExW(key.get(), name, nullptr, &t, data->data(), &size) != ERROR_SUCCESS)
        return false;
    // The second query may report fewer bytes than the first, so the vector is cut to what was
    // returned.
    data->resize(size);
    if (type) *type = t;
    return true;
}

DWORD ReadDword(HKEY root, const wchar_t* path, const wchar_t* name, DWORD fallback) {
    DWORD type = 0;
    std::vector<BYTE> data;
    // A missing value, or anything but a 4-byte REG_DWORD, yields the fallback.
    if (!ReadRaw(root, path, name, &type, &data) || type != REG_DWORD || data.size() != 4)
        return fallback;
    DWORD v;
    memcpy(&v, data.data(), 4);
    return v;
}

std::wstring ReadString(HKEY root, const wchar_t* path, const wchar_t* name,
                        const std::wstring& fallback) {
    DWORD type = 0;
    std::vector<BYTE> data;
    if (!ReadRaw(root, path, name, &type, &data) || type != REG_SZ) return fallback;
    std::wstring s(reinterpret_cast<const wchar_t*>(data.data()), data.size() / sizeof(wchar_t));
    // A stored string need not end in a null, or may hold nulls inside; the text is cut at the
    // first null, so the bytes of L"ab\0" read as "ab".
    s.resize(wcsnlen(s.c_str(), s.size()));
    return s;
}

void CollectTree(HKEY root, const std::wstring& path, Tree* out) {
    raii::UniqueHKey key;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS) return;
    (*out)[path + L"|(key)"] = L"";
    // Buffers for the longest names and data of this key, so that nothing is cut or skipped.
    DWORD maxSubkey = 0, maxValueName = 0, maxData = 0;
    RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, nullptr, &maxSubkey, nullptr, nullptr,
                     &maxValueName, &maxData, nullptr, nullptr);
    // The lengths from RegQueryInfoKeyW leave out the null, hence the extra character. The data
    // buffer has two spare wide characters, and the size passed below is one character short of
    // it, so a string stored without its terminator still ends in a zero from the fill.
    std::vector<wchar_t> name(std::max(maxSubkey, maxValueName) + 1);
    std::vector<BYTE> data(maxData + 2 * sizeof(wchar_t));
    for (DWORD i = 0;; ++i) {
        DWORD nameChars = DWORD(name.size()), type = 0;
        std::fill(data.begin(), data.end(), 0);
        DWORD size = DWORD(data.size() - sizeof(wchar_t));
        if (RegEnumValueW(key.get(), i, name.data(), &nameChars, nullptr, &type, data.data(),
                          &size) != ERROR_SUCCESS)
            break;
        std::wstring text;
        if (type == REG_SZ || type == REG_EXPAND_SZ) {
            text = reinterpret_cast<const wchar_t*>(data.data());
        } else if (type == REG_DWORD && size == 4) {
            DWORD value;
            memcpy(&value, data.data(), 4);
            wchar_t hex[24];
            swprintf(hex, 24, L"dword:%08x", static_cast<unsigned>(value));
            text = hex;
        } else {
            text = L"type " + std::to_wstring(type) + L", " + std::to_wstring(size) + L" bytes";
        }
        (*out)[path + L"|" + std::wstring(name.data(), nameChars)] = text;
    }
    // Subkeys are visited after the values, each by a recursive call that reopens it from the root
    // by the longer path; name is reused, as its size covers every subkey name of this key.
    for (DWORD i = 0;; ++i) {
        DWORD nameChars = DWORD(name.size());
        if (RegEnumKeyExW(key.get(), i, name.data(), &nameChars, nullptr, nullptr, nullptr,
                          nullptr) != ERROR_SUCCESS)
            break;
        CollectTree(root, path + L"\\" + std::wstring(name.data(), nameChars), out);
    }
}

}  // namespace testreg
