// The grid's list in the registry: loading it (again when another process changed it),
// saving it, and the "Options" entry of an empty list.
#include <algorithm>
#include <cwchar>
#include <functional>
#include <new>
#include <string>

#include "dialer_strings.h"
#include "speed_dial_grid.h"
#include "speed_dial_row.h"
#include "translation.h"

namespace {

// A list the dialer writes holds a few dozen entries (an import makes at most 52). A stored
// count beyond this is not a count: the entries are then taken while they are there.
constexpr DWORD kMaxLoadedEntries = 1000;
// What a "ContactNumber" that is there but holds no number (a text "6" from a settings file or
// a hand edit) reads as: no count either.
constexpr DWORD kUnreadableCount = 0xFFFFFFFF;

std::wstring ContactIdName(DWORD n) {
    wchar_t name[32];
    swprintf(name, 32, L"ContactID_%u", static_cast<unsigned>(n));
    return name;
}

bool HasStoredEntry(SettingsKey& key, DWORD n) {
    HKEY handle = key.OpenForReading();
    if (!handle) return false;
    return RegQueryValueExW(handle, ContactIdName(n).c_str(), nullptr, nullptr, nullptr,
                            nullptr) == ERROR_SUCCESS;
}

// The stored count: 0 when there is none, kUnreadableCount when the value is not a number.
DWORD StoredCount(SettingsKey& key) {
    HKEY handle = key.OpenForReading();
    if (!handle ||
        RegQueryValueExW(handle, L"ContactNumber", nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
        return 0;
    return key.GetDWORD(L"ContactNumber", kUnreadableCount);
}

}  // namespace

int SpeedDialGrid::Load() {
    try {
        ClearCachedLanguage();
        ForgetOptions();
        totalHeight_ = -1;
        ClearEntries();
        storedExtent_ = 0;
        knownCounter_ = int(ChangeCounter());
        const DWORD stored = StoredCount(Settings());
        const bool counted = stored <= kMaxLoadedEntries;
        const DWORD limit = counted ? stored : kMaxLoadedEntries;
        for (DWORD n = 0; n < limit; ++n) {
            if (!counted && !HasStoredEntry(Settings(), n)) break;
            std::unique_ptr<ContactEntry> entry(new (std::nothrow) ContactEntry(this));
            if (!entry) break;
            entry->LoadFromRegistry(Settings(), int(n));
            entries_.push_back(std::move(entry));
            storedExtent_ = int(n) + 1;
        }
        if (entries_.empty()) AddOptionsItem();
        BuildFixedRows(false);
        knownCounter_ = int(ChangeCounter());
        ClampCurrent();
    } catch (...) {
        // What was loaded stays.
    }
    return 1;
}

int SpeedDialGrid::Save() {
    // Row-break entries live only in the details dialog's list: they are not contacts.
    int n = 0;
    for (const auto& entry : entries_)
        if (!entry->IsRowBreak()) ++n;
    SetContactNumber(DWORD(n));
    n = 0;
    for (const auto& entry : entries_)
        if (!entry->IsRowBreak()) entry->SaveToRegistry(Settings(), n++);
    // The values of entries that are gone, so that the key holds the list and no more. Only
    // places this grid read or wrote: an entry it never read is no entry it deleted.
    for (int stale = n; stale < storedExtent_; ++stale)
        ContactEntry::DeleteFromRegistry(Settings(), stale);
    storedExtent_ = n;
    RaiseChangeCounter();
    return 0;
}

int SpeedDialGrid::SaveEdited(ContactEntry& entry,
                              const std::function<void(ContactEntry&)>& edit) {
    edit(entry);
    // A list never loaded (-1) was made here: it is the list.
    if (knownCounter_ == -1 || int(ChangeCounter()) == knownCounter_) return Save();
    // Another process saved the list since it was loaded here, and the load waits for the
    // dialogs on it: the whole list held here is stale. The edit goes into this entry's own
    // stored place, found by its contact (its place here first, for a contact listed twice),
    // over the values stored there now; an entry deleted meanwhile stays deleted.
    int place = 0;
    for (const auto& held : entries_) {
        if (held.get() == &entry) break;
        if (!held->IsRowBreak()) ++place;
    }
    const DWORD stored = StoredCount(Settings());
    const bool counted = stored <= kMaxLoadedEntries;
    const int count = int(counted ? stored : kMaxLoadedEntries);
    int found = -1;
    for (int n = 0; n < count; ++n) {
        if (!counted && !HasStoredEntry(Settings(), DWORD(n))) break;
        if (Settings().GetDWORD(ContactIdName(DWORD(n)).c_str(), 0) != entry.GetContactId())
            continue;
        if (found < 0 || n == place) found = n;
        if (n == place) break;
    }
    if (found < 0) return 0;
    ContactEntry there(this);
    there.LoadFromRegistry(Settings(), found);
    edit(there);
    there.SaveToRegistry(Settings(), found);
    RaiseChangeCounter();
    return 0;
}

int SpeedDialGrid::ChangeCounterChanged() {
    const int stored = int(ChangeCounter());
    if (stored == knownCounter_) return 0;
    knownCounter_ = stored;
    return 1;
}

int SpeedDialGrid::ReloadIfChanged() {
    if (IsAnimating()) return 1;
    if (int(ChangeCounter()) == knownCounter_) return 0;
    // A dialog, the number menu's call or a row's action is using the entries and rows: the
    // reload waits for the tick after the last of them ends.
    if (DialogOpen()) return 1;
    Load();
    return 1;
}

void SpeedDialGrid::AddOptionsItem() {
    auto entry = std::make_unique<ContactEntry>(this);
    entry->SetName(Text(kStrOptions));
    entry->SetContactId(0);
    const int at = current_ >= 0 && current_ < EntryCount() ? current_ + 1 : EntryCount();
    InsertEntry(at, std::move(entry));
    current_ = at;
    Save();
}
