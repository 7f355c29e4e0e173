/*
 * Reads and writes the numbered slot subkeys of the launcher's items key as raw registry values,
 * keeping every name and type as stored. OpenItemsKeyForReading opens "default" below the settings
 * key without creating it. StoredSlotCount checks the stored "cnt" against the slot subkeys that
 * exist. ReadSlot copies every value of one slot into a SlotValues, and can hand back that slot's
 * key open for writing. WriteSlotOver then compares a new SlotValues with the one read and writes
 * only what differs, reusing that key when it is given. Dword and Text read values through type
 * and size checks, so malformed data reads as the fallback.
 */
#include "stored_slots.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "owners/raii.h"
#include "registry/registry_dword.h"
#include "settings_key.h"

namespace {

// The longest text the settings key reads; a longer one reads as its fallback.
constexpr size_t kLongestText = 10000;

// Opens slot `slot` with `access`, creating it when missing.
raii::UniqueHKey CreateSlotKey(HKEY itemsKey, int slot, REGSAM access, LONG* status) {
    // A slot's key is named by its decimal number, so slot 3 is the subkey "3".
    const std::wstring name = std::to_wstring(slot);
    HKEY key = nullptr;
    *status = RegCreateKeyExW(itemsKey, name.c_str(), 0, nullptr, 0, access, nullptr, &key,
                              nullptr);
    // On failure the handle is empty and `status` says why; callers test the handle.
    return raii::UniqueHKey(*status == ERROR_SUCCESS ? key : nullptr);
}

// The key is opened only to learn whether it exists, and is closed at once.
bool SlotExists(HKEY itemsKey, DWORD slot) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(itemsKey, std::to_wstring(slot).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

}  // namespace

// A settings key that cannot be opened also counts as missing, because the status is then
// ERROR_FILE_NOT_FOUND. Other failures, such as access denied, leave `missing` false.
raii::UniqueHKey OpenItemsKeyForReading(SettingsKey& settings, bool* missing) {
    if (missing) *missing = false;
    HKEY parent = settings.OpenForReading();
    HKEY items = nullptr;
    const LONG status =
        parent ? RegOpenKeyExW(parent, L"default", 0, KEY_READ, &items) : ERROR_FILE_NOT_FOUND;
    if (status == ERROR_SUCCESS) return raii::UniqueHKey(items);
    if (missing) *missing = status == ERROR_FILE_NOT_FOUND;
    return raii::UniqueHKey();
}

// Names compare without regard to case, and the first match in the registry's order wins.
const StoredValue* SlotValues::Find(const wchar_t* name) const {
    for (const StoredValue& value : values)
        if (_wcsicmp(value.name.c_str(), name) == 0) return &value;
    return nullptr;
}

DWORD SlotValues::Dword(const wchar_t* name, DWORD fallback) const {
    const StoredValue* value = Find(name);
    if (!value || value->type != REG_DWORD || value->data.size() != sizeof(DWORD)) return fallback;
    DWORD read = 0;
    std::memcpy(&read, value->data.data(), sizeof(read));
    return read;
}

std::wstring SlotValues::Text(const wchar_t* name, const wchar_t* fallback) const {
    const StoredValue* value = Find(name);
    // The limit counts bytes, so 10000 bytes allow up to 5000 characters.
    if (!value || value->type != REG_SZ || value->data.size() > kLongestText) return fallback;
    // An odd byte count drops its last byte: 7 bytes give 3 characters.
    std::wstring text(value->data.size() / sizeof(wchar_t), L'\0');
    if (!text.empty()) std::memcpy(&text[0], value->data.data(), text.size() * sizeof(wchar_t));
    // The text ends at its first null, so a stored terminator and anything after it are cut off. A
    // REG_SZ stored without a terminator keeps every character.
    text.resize(wcsnlen(text.c_str(), text.size()));
    return text;
}

DWORD StoredSlotCount(HKEY itemsKey) {
    const DWORD count = RegistryDword(itemsKey, L"cnt", 0);
    // "cnt" is taken as it stands when it is 0 or when its last slot exists. For example, "cnt" 5
    // with subkey "4" present gives 5.
    if (count == 0 || SlotExists(itemsKey, count - 1)) return count;
    DWORD end = 0;
    // Otherwise every subkey is enumerated, and the count becomes one past the highest slot below
    // "cnt". For example, "cnt" 10 with subkeys 0, 1, 2 and 5 gives 6.
    for (DWORD i = 0;; ++i) {
        wchar_t name[16] = {};
        DWORD length = 16;
        const LONG result =
            RegEnumKeyExW(itemsKey, i, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_MORE_DATA) continue;  // a name this long names no slot
        if (result != ERROR_SUCCESS) break;
        const unsigned long slot = wcstoul(name, nullptr, 10);
        // The round trip rejects names such as "007" or "5x", which wcstoul would still parse.
        // Slots at or above "cnt" are ignored.
        if (slot < count && std::to_wstring(slot) == name) end = std::max(end, DWORD(slot) + 1);
    }
    return end;
}

HRESULT ReadSlot(HKEY itemsKey, int slot, SlotValues* out, raii::UniqueHKey* keepOpen) {
    out->values.clear();
    LONG status = ERROR_SUCCESS;
    raii::UniqueHKey key;
    // Kept open for a write: a slot this user may only read is still read, and left closed.
    if (keepOpen) key = CreateSlotKey(itemsKey, slot, KEY_READ | KEY_WRITE, &status);
    const bool writable = bool(key);
    if (!key) {
        // Reading writes nothing: a missing slot reads as an empty one, without its key.
        status = RegOpenKeyExW(itemsKey, std::to_wstring(slot).c_str(), 0, KEY_READ, key.put());
        // With `keepOpen`, a slot that is missing here is reported as a failure. Without it, the
        // slot reads as empty.
        if (status == ERROR_FILE_NOT_FOUND && !keepOpen) return S_OK;
    }
    if (!key) return HRESULT_FROM_WIN32(status);
    DWORD values = 0, longestName = 0, longestData = 0;
    status = RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              &values, &longestName, &longestData, nullptr, nullptr);
    if (status != ERROR_SUCCESS) return HRESULT_FROM_WIN32(status);
    // The queried longest name excludes its terminator, so the extra room holds it.
    std::vector<wchar_t> name(longestName + 2);
    std::vector<BYTE> data(longestData + 2);
    for (DWORD i = 0; i < values; ++i) {
        DWORD nameLength = DWORD(name.size());
        DWORD size = DWORD(data.size());
        DWORD type = 0;
        status = RegEnumValueW(key.get(), i, name.data(), &nameLength, nullptr, &type, data.data(),
                               &size);
        if (status == ERROR_NO_MORE_ITEMS) break;  // another program deleted one meanwhile
        // Another program wrote a longer value since the sizes were asked: read it again.
        if (status == ERROR_MORE_DATA) return ReadSlot(itemsKey, slot, out, keepOpen);
        if (status != ERROR_SUCCESS) return HRESULT_FROM_WIN32(status);
        // The name length comes back in characters without the terminator, and `size` in the bytes
        // actually written.
        out->values.push_back({std::wstring(name.data(), nameLength), type,
                               std::vector<BYTE>(data.begin(), data.begin() + size)});
    }
    // A key opened only for reading is dropped here, so `keepOpen` stays empty.
    if (keepOpen && writable) *keepOpen = std::move(key);
    return S_OK;
}

HRESULT WriteSlotOver(HKEY itemsKey, int slot, const SlotValues& now, const SlotValues& was,
                      bool* wrote, HKEY openSlot) {
    // The lists are the same when their sizes match and each value of `now` has an equal value in
    // `was`. Then nothing is opened and `wrote` is left untouched.
    bool same = now.values.size() == was.values.size();
    for (const StoredValue& value : now.values) {
        const StoredValue* old = was.Find(value.name.c_str());
        // Find matches names without regard to case, but == compares them exactly. A value whose
        // name differs only in case therefore counts as changed and is written again.
        same = same && old && *old == value;
    }
    if (same) return S_OK;
    LONG status = ERROR_SUCCESS;
    raii::UniqueHKey opened;
    if (!openSlot) {
        opened = CreateSlotKey(itemsKey, slot, KEY_READ | KEY_WRITE, &status);
        if (!opened) return HRESULT_FROM_WIN32(status);
        openSlot = opened.get();
    }
    HRESULT result = S_OK;
    // `note` records each success in `wrote` and keeps only the first failure, while the loops go
    // on.
    const auto note = [&](LONG s) {
        if (s == ERROR_SUCCESS) *wrote = true;
        else if (SUCCEEDED(result)) result = HRESULT_FROM_WIN32(s);
    };
    for (const StoredValue& value : now.values) {
        const StoredValue* old = was.Find(value.name.c_str());
        if (old && *old == value) continue;
        note(RegSetValueExW(openSlot, value.name.c_str(), 0, value.type, value.data.data(),
                            DWORD(value.data.size())));
    }
    for (const StoredValue& value : was.values)
        if (!now.Find(value.name.c_str())) note(RegDeleteValueW(openSlot, value.name.c_str()));
    return result;
}
