// The grid's list in the registry: loading it (again when another process changed it),
// saving it, and the "Options" entry of an empty list.
#include <algorithm>
#include <cwchar>
#include <new>

#include "dialer_strings.h"
#include "speed_dial_grid.h"
#include "speed_dial_row.h"
#include "translation.h"

namespace {

// A list the dialer writes holds a few dozen entries (an import makes at most 52). A stored
// count beyond this is not a count: the entries are then taken while they are there.
constexpr DWORD kMaxLoadedEntries = 1000;

bool HasStoredEntry(SettingsKey& key, DWORD n) {
    HKEY handle = key.OpenForReading();
    if (!handle) return false;
    wchar_t name[32];
    swprintf(name, 32, L"ContactID_%u", static_cast<unsigned>(n));
    return RegQueryValueExW(handle, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

}  // namespace

int SpeedDialGrid::Load() {
    try {
        ClearCachedLanguage();
        ForgetOptions();
        totalHeight_ = -1;
        ClearEntries();
        knownCounter_ = int(ChangeCounter());
        const DWORD stored = ContactNumber();
        const bool counted = stored <= kMaxLoadedEntries;
        const DWORD limit = counted ? stored : kMaxLoadedEntries;
        for (DWORD n = 0; n < limit; ++n) {
            if (!counted && !HasStoredEntry(Settings(), n)) break;
            std::unique_ptr<ContactEntry> entry(new (std::nothrow) ContactEntry(this));
            if (!entry) break;
            entry->LoadFromRegistry(Settings(), int(n));
            entries_.push_back(std::move(entry));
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
    // The values of entries that are gone, so that the key holds the list and no more.
    while (ContactEntry::DeleteFromRegistry(Settings(), n)) ++n;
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
