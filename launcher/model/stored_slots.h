#pragma once
// The slots of the launcher's items key ("0", "1", ... below "default") as another program may
// have left them: how many there are now, and a slot's values as they are stored, whatever
// their names and types, so that a command moves what is stored rather than what it read once.
#include <windows.h>

#include <string>
#include <vector>

#include "owners/raii.h"

class SettingsKey;

// Subkey "default" of the launcher's settings key, opened for reading and never created: empty
// while it is missing (`missing`, when given, is then set) or cannot be opened.
raii::UniqueHKey OpenItemsKeyForReading(SettingsKey& settings, bool* missing = nullptr);

// One value of a slot as stored: its name, type and bytes.
struct StoredValue {
    std::wstring name;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    bool operator==(const StoredValue& other) const {
        return name == other.name && type == other.type && data == other.data;
    }
};

// Every value of one slot, in the registry's order.
struct SlotValues {
    std::vector<StoredValue> values;
    const StoredValue* Find(const wchar_t* name) const;
    // The DWORD or text of `name` as the settings key reads them: `fallback` for a missing
    // value, another type, another size, or a text of more than 10000 bytes.
    DWORD Dword(const wchar_t* name, DWORD fallback) const;
    std::wstring Text(const wchar_t* name, const wchar_t* fallback) const;
};

// The number of slots the list has now: "cnt" when its last slot exists (one look), else the
// slots up to the last one that exists below "cnt" (an imported file may claim any count).
DWORD StoredSlotCount(HKEY itemsKey);

// Reads slot `slot`, creating it when missing (it then holds nothing). S_OK, or the registry's
// failure. `keepOpen`, when given, gets the slot's key open for writing, for a WriteSlotOver
// that follows; it stays empty when the slot may only be read.
HRESULT ReadSlot(HKEY itemsKey, int slot, SlotValues* out, raii::UniqueHKey* keepOpen = nullptr);

// Makes slot `slot`, which holds `was`, hold `now`: the values that differ are written, those
// `now` lacks are deleted; nothing is opened when they are the same. `openSlot`, when given, is
// that slot's key already open for writing. `wrote` is set when anything was written. S_OK, or
// the first failure (the other values are still tried).
HRESULT WriteSlotOver(HKEY itemsKey, int slot, const SlotValues& now, const SlotValues& was,
                      bool* wrote, HKEY openSlot = nullptr);
