#pragma once
// One group of the stand-in device's state: a subkey of HKLM\Software\StandIn\Device such as
// "Bluetooth" or "StorageCards\Storage Card". Every call opens the key afresh, so a value set
// by a test, a person or another process is seen at once.
#include <windows.h>

#include <string>
#include <vector>

namespace device {

class Section {
public:
    explicit Section(std::wstring subPath);

    bool Exists() const;
    DWORD ReadDword(const wchar_t* name, DWORD fallback) const;
    // Several DWORDs read through one opening of the key, as one state is read at a time:
    // names[i] into values[i], whose fallback is the value it holds.
    void ReadDwords(const wchar_t* const* names, DWORD* values, size_t count) const;
    void WriteDword(const wchar_t* name, DWORD value) const;
    bool ReadString(const wchar_t* name, std::wstring& out) const;
    void WriteString(const wchar_t* name, const std::wstring& value) const;
    void DeleteValue(const wchar_t* name) const;
    // Adds one to a DWORD counter and answers the new count.
    DWORD Increment(const wchar_t* name) const;
    // A log: a subkey `name` whose REG_SZ values "0000", "0001", ... hold the last kLogLimit
    // entries, the slots taken in turn and the oldest entry given up for a new one; ReadLog
    // answers them oldest first.
    static constexpr DWORD kLogLimit = 300;
    void AppendLog(const wchar_t* name, const std::wstring& entry) const;
    std::vector<std::wstring> ReadLog(const wchar_t* name) const;
    // Names of the subkeys, in the registry's order.
    std::vector<std::wstring> SubkeyNames() const;
    // Removes the group with all its values and subkeys.
    void Clear() const;

    const std::wstring& Path() const { return path_; }

private:
    std::wstring path_;  // below HKLM
};

}  // namespace device
