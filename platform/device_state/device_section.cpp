/*
 * Gives each group of the device state its own registry key under HKLM, below the state key, and
 * reads, writes and logs values there. Every method opens the key anew: reads open it read-only
 * and fall back when it is missing, and writes create it. A log is a subkey whose values are slots
 * named with four digits, filled in turn up to kLogLimit. Its "Next" count says where the next
 * entry goes and, for ReadLog, where the oldest kept entry is.
 */
#include "device_state/device_section.h"

#include <cwchar>

#include "ce_calls/ce_system.h"
#include "device_state/device_state.h"
#include "owners/raii.h"
#include "registry/registry_dword.h"
#include "registry/registry_string.h"
#include "text/text_format.h"

namespace device {

namespace {

// The count of entries a log has been given, beside its slots.
constexpr wchar_t kLogNext[] = L"Next";

raii::UniqueHKey Open(const std::wstring& path, bool create) {
    raii::UniqueHKey key;
    if (create) {
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        key.put(), nullptr);
    } else {
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, key.put());
    }
    return key;
}

}  // namespace

Section::Section(std::wstring subPath)
    : path_(std::wstring(kStateKeyPath) + (subPath.empty() ? L"" : L"\\" + subPath)) {}

bool Section::Exists() const { return static_cast<bool>(Open(path_, false)); }

DWORD Section::ReadDword(const wchar_t* name, DWORD fallback) const {
    raii::UniqueHKey key = Open(path_, false);
    return key ? RegistryDword(key.get(), name, fallback) : fallback;
}

void Section::ReadDwords(const wchar_t* const* names, DWORD* values, size_t count) const {
    raii::UniqueHKey key = Open(path_, false);
    if (!key) return;
    // Each entry keeps its own fallback: a missing key leaves the whole array untouched, and a
    // missing value leaves only its own entry.
    for (size_t i = 0; i < count; ++i) values[i] = RegistryDword(key.get(), names[i], values[i]);
}

void Section::WriteDword(const wchar_t* name, DWORD value) const {
    raii::UniqueHKey key = Open(path_, true);
    if (key)
        RegSetValueExW(key.get(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                       sizeof(value));
}

bool Section::ReadString(const wchar_t* name, std::wstring& out) const {
    return ReadRegistryString(Open(path_, false).get(), name, out);
}

void Section::WriteString(const wchar_t* name, const std::wstring& value) const {
    raii::UniqueHKey key = Open(path_, true);
    if (key)
        RegSetValueExW(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

void Section::DeleteValue(const wchar_t* name) const {
    raii::UniqueHKey key = Open(path_, true);
    if (key) RegDeleteValueW(key.get(), name);
}

DWORD Section::Increment(const wchar_t* name) const {
    // A missing value counts as 0, so the first call answers 1.
    const DWORD next = ReadDword(name, 0) + 1;
    WriteDword(name, next);
    return next;
}

void Section::AppendLog(const wchar_t* name, const std::wstring& entry) const {
    raii::UniqueHKey log = Open(path_ + L"\\" + name, true);
    if (!log) return;
    // ~0u marks a log that has no count yet.
    DWORD next = RegistryDword(log.get(), kLogNext, ~0u);
    if (next == ~0u) {
        // A log kept before the count: it goes on from its last entry, or, past the bound,
        // starts again.
        DWORD count = 0;
        if (RegQueryInfoKeyW(log.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             &count, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            return;
        // Numbering continues after the existing values: three old slots, 0000 to 0002, give next
        // = 3. A log with more than the bound's number of values is deleted and restarted.
        next = count;
        if (next > kLogLimit) {
            RegDeleteTreeW(log.get(), nullptr);
            next = 0;
        }
    }
    // The slot is the count modulo the bound N, so entry N overwrites slot 0000, the oldest one.
    const std::wstring slot = FormatText(L"%04u", next % kLogLimit);
    RegSetValueExW(log.get(), slot.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(entry.c_str()),
                   static_cast<DWORD>((entry.size() + 1) * sizeof(wchar_t)));
    // The count wraps far beyond any log's life; the slots wrap with it only at a multiple of
    // the bound, so it is kept below one.
    ++next;
    // Once past N, next stays in [N, 2N): 2N becomes N, and both map to slot 0000. A count above N
    // still marks the log as having wrapped.
    if (next >= 2 * kLogLimit) next -= kLogLimit;
    RegSetValueExW(log.get(), kLogNext, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&next),
                   sizeof(next));
}

std::vector<std::wstring> Section::ReadLog(const wchar_t* name) const {
    std::vector<std::wstring> entries;
    raii::UniqueHKey log = Open(path_ + L"\\" + name, false);
    if (!log) return entries;
    auto read = [&](DWORD slotNumber, std::wstring& entry) {
        const std::wstring slot = FormatText(L"%04u", static_cast<unsigned>(slotNumber));
        return ReadRegistryString(log.get(), slot.c_str(), entry);
    };
    const DWORD next = RegistryDword(log.get(), kLogNext, ~0u);
    std::wstring entry;
    if (next == ~0u) {
        // A log kept before the count: its entries from the first slot on.
        while (read(static_cast<DWORD>(entries.size()), entry)) entries.push_back(entry);
        return entries;
    }
    // A count above N means the log has wrapped, so reading starts at the oldest kept entry: with
    // N = 100 and next = 130, slots 30 to 99 are read, then 0 to 29.
    for (DWORD at = next > kLogLimit ? next - kLogLimit : 0; at < next; ++at)
        if (read(at % kLogLimit, entry)) entries.push_back(entry);
    return entries;
}

std::vector<std::wstring> Section::SubkeyNames() const {
    std::vector<std::wstring> names;
    raii::UniqueHKey key = Open(path_, false);
    if (!key) return names;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        // A name longer than 255 characters makes enumeration stop, ending the list there.
        DWORD len = 256;
        if (RegEnumKeyExW(key.get(), i, name, &len, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        names.emplace_back(name, len);
    }
    return names;
}

void Section::Clear() const { CeRegDeleteKey(HKEY_LOCAL_MACHINE, path_.c_str()); }

}  // namespace device
