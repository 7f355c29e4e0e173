// The grid's list in the registry: loading it (again when another process changed it),
// saving the user's changes onto what is stored now, and the "Options" entry of an empty list.
#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <string>

#include "cell_pictures.h"
#include "dialer_strings.h"
#include "list_merge.h"
#include "speed_dial_grid.h"
#include "speed_dial_row.h"
#include "translation.h"

namespace {

// "ContactNumber" as stored: a DWORD, or the digits of a text (a settings file's); false when
// it is neither.
bool ReadStoredCount(HKEY handle, DWORD* count) {
    if (!handle) return false;
    wchar_t data[16] = {};
    DWORD type = 0, size = sizeof(data) - sizeof(wchar_t);
    if (RegQueryValueExW(handle, L"ContactNumber", nullptr, &type, reinterpret_cast<BYTE*>(data),
                         &size) != ERROR_SUCCESS)
        return false;
    if (type == REG_DWORD && size == sizeof(DWORD)) {
        memcpy(count, data, sizeof(DWORD));
        return true;
    }
    if (type != REG_SZ || !data[0]) return false;
    DWORD value = 0;
    for (const wchar_t* c = data; *c; ++c) {
        if (*c < L'0' || *c > L'9' || value > (MAXDWORD - 9) / 10) return false;
        value = value * 10 + DWORD(*c - L'0');
    }
    *count = value;
    return true;
}

// The stored list. A "ContactNumber" that its entries back is the count (entries past it were
// never the list's); one they do not back (0 before stored entries, one past their end, a text
// from a settings file, none at all) is not: the entries are taken while they are there, so
// that no save cuts the list short or writes over an entry of it. `count` gets the stored
// "ContactNumber" read as a number, -1 when there is none.
StoredList ReadStoredList(SettingsKey& key, long long* storedCount = nullptr) {
    StoredList list;
    DWORD count = 0;
    bool backed = false;
    HKEY handle = key.OpenForReading();
    DWORD type = 0, size = sizeof(count);
    if (handle &&
        RegQueryValueExW(handle, L"ContactNumber", nullptr, &type,
                         reinterpret_cast<BYTE*>(&count), &size) == ERROR_SUCCESS &&
        type == REG_DWORD && size == sizeof(count))
        backed = count == 0 ? !ContactEntry::IsStored(key, 0)
                            : ContactEntry::IsStored(key, int(count - 1));
    if (storedCount) {
        DWORD asNumber = 0;
        *storedCount = ReadStoredCount(handle, &asNumber) ? (long long)asNumber : -1;
    }
    for (DWORD n = 0; backed ? n < count : ContactEntry::IsStored(key, int(n)); ++n)
        list.push_back(ContactEntry::ReadStored(key, int(n)));
    return list;
}

}  // namespace

void SpeedDialGrid::Load() {
    try {
        ClearCachedLanguage();
        ForgetOptions();
        totalHeight_ = -1;
        ClearEntries();
        // The contacts' pictures as the store holds them now, not as the last load saw them.
        cell_pictures::StoreMayHaveChanged();
        knownCounter_ = ChangeCounter();
        counterKnown_ = true;
        read_ = ReadStoredList(Settings());
        listRead_ = true;
        for (size_t n = 0; n < read_.size(); ++n) {
            std::unique_ptr<ContactEntry> entry(new (std::nothrow) ContactEntry(this));
            if (!entry) break;
            entry->TakeStored(read_[n], int(n));
            entries_.push_back(std::move(entry));
        }
        // Stored or not, the entry is shown: a load tells nobody (the home screen loads on its
        // own), and the next save stores the list again.
        if (entries_.empty()) AddOptionsItem();
        BuildFixedRows(false);
        ChangeCounterChanged();  // saving an "Options" entry raised it
        ClampCurrent();
    } catch (const std::bad_alloc&) {
        // Memory ran out part way: the entries loaded so far stay and are shown, as when an
        // entry cannot be made; reading changed nothing stored, so nothing is lost.
    }
}

LONG SpeedDialGrid::Save(bool storedBefore) {
    LONG failure = ERROR_SUCCESS;
    long long storedCount = -1;
    const StoredList stored = ReadStoredList(Settings(), &storedCount);
    const ContactEntry* current = EntryAt(current_);
    // Row-break entries live only in the details dialog's list: they are not contacts. Each
    // remembers the entry it followed (-1: none).
    std::vector<std::unique_ptr<ContactEntry>> held;
    std::vector<std::vector<std::unique_ptr<ContactEntry>>> breaksAfter(1);
    std::vector<int> heldPlaces;
    for (auto& entry : entries_) {
        if (entry->IsRowBreak()) {
            breaksAfter.back().push_back(std::move(entry));
            continue;
        }
        heldPlaces.push_back(listRead_ ? entry->StoredPlace() : -1);
        held.push_back(std::move(entry));
        breaksAfter.emplace_back();
    }
    entries_.clear();
    // A list never read here was made here: it is the list, over the places it takes.
    std::vector<MergedPlace> merged;
    if (listRead_) {
        merged = MergeLists(read_, stored, heldPlaces);
    } else {
        for (int h = 0; h < int(held.size()); ++h) merged.push_back({h, -1});
    }

    std::vector<bool> kept(held.size(), false);
    for (const MergedPlace& place : merged)
        if (place.held >= 0) kept[size_t(place.held)] = true;
    // Breaks that followed an entry deleted elsewhere follow the one before it.
    for (size_t h = held.size(); h > 0; --h)
        if (!kept[h - 1])
            for (auto& rowBreak : breaksAfter[h]) breaksAfter[h - 1].push_back(std::move(rowBreak));

    bool wrote = false;
    StoredList nowStored(merged.size());
    for (auto& rowBreak : breaksAfter[0]) entries_.push_back(std::move(rowBreak));
    for (size_t n = 0; n < merged.size(); ++n) {
        const MergedPlace& place = merged[n];
        const ContactEntry::StoredValues* from =
            place.stored >= 0 ? &stored[size_t(place.stored)] : nullptr;
        const ContactEntry::StoredValues* there = n < stored.size() ? &stored[n] : nullptr;
        std::unique_ptr<ContactEntry> entry;
        if (place.held >= 0) {
            entry = std::move(held[size_t(place.held)]);
            if (from) entry->MergeStored(*from, place.stored);
        } else {
            entry = std::make_unique<ContactEntry>(this);
            entry->TakeStored(*from, place.stored);
        }
        wrote |= entry->WriteStored(Settings(), int(n), from, there, &nowStored[n]);
        entries_.push_back(std::move(entry));
        if (place.held >= 0)
            for (auto& rowBreak : breaksAfter[size_t(place.held) + 1])
                entries_.push_back(std::move(rowBreak));
    }
    // The places stored entries took and the list no longer does.
    if (listRead_)
        for (size_t stale = merged.size(); stale < stored.size(); ++stale)
            wrote |= ContactEntry::DeleteFromRegistry(Settings(), int(stale));
    // A count that a settings file stored as text and that says the same is left as it is
    // while nothing else is written: nothing changed. Any save stores it as the number it is.
    if (wrote || storedBefore || storedCount != (long long)merged.size()) {
        bool wroteCount = false;
        const LONG status =
            Settings().SetDWORDIfChanged(L"ContactNumber", DWORD(merged.size()), &wroteCount);
        wrote |= wroteCount;
        if (status != ERROR_SUCCESS) failure = status;
    }
    for (auto& entry : held)
        if (entry) retiredEntries_.push_back(std::move(entry));
    read_ = std::move(nowStored);
    listRead_ = true;
    for (int i = 0; i < EntryCount(); ++i)
        if (EntryAt(i) == current) current_ = i;
    ClampCurrent();
    if (wrote || storedBefore) RaiseChangeCounter();
    return failure;
}

LONG SpeedDialGrid::SaveEntry(ContactEntry& entry) {
    const int place = entry.StoredPlace();
    DWORD count = 0;
    // Otherwise another process changed or moved the entry, or the stored count is not the
    // list's: the whole list is merged.
    if (listRead_ && !entry.IsRowBreak() && place >= 0 && place < int(read_.size()) &&
        ReadStoredCount(Settings().OpenForReading(), &count) && count == read_.size()) {
        const ContactEntry::StoredValues now = ContactEntry::ReadStored(Settings(), place);
        if (now == read_[size_t(place)]) {
            if (entry.WriteStored(Settings(), place, &now, &now, &read_[size_t(place)]))
                RaiseChangeCounter();
            return ERROR_SUCCESS;
        }
    }
    return Save();
}

LONG SpeedDialGrid::SaveEdited(ContactEntry& entry,
                               const std::function<void(ContactEntry&)>& edit) {
    edit(entry);
    return SaveEntry(entry);
}

void SpeedDialGrid::RaisedFrom(DWORD stored) {
    // In step unless another process raised it since the last load.
    if (counterKnown_ && stored == knownCounter_) knownCounter_ = stored + 1;
}

int SpeedDialGrid::ChangeCounterChanged() {
    const DWORD stored = ChangeCounter();
    if (counterKnown_ && stored == knownCounter_) return 0;
    knownCounter_ = stored;
    counterKnown_ = true;
    return 1;
}

LONG SpeedDialGrid::RaiseChangeCounter() {
    DWORD stored = 0;
    LONG status = raiseWithoutWaiting_ ? pendingRaise_.Raise(Settings(), &stored)
                                       : ::RaiseChangeCounter(Settings(), &stored);
    // Counted at a later tick: nothing to tell.
    if (status == ERROR_IO_PENDING) status = ERROR_SUCCESS;
    else if (status == ERROR_SUCCESS) RaisedFrom(stored);
    notCounted_ = status;
    return status;
}

int SpeedDialGrid::ReloadIfChanged() {
    // A failure of the pending raise other than a held lock is dropped on purpose: the timer
    // has nobody to tell, and the next save raises the counter again.
    DWORD stored = 0;
    if (pendingRaise_.RaiseIfPending(Settings(), &stored)) RaisedFrom(stored);
    if (IsAnimating()) return 1;
    if (counterKnown_ && ChangeCounter() == knownCounter_) return 0;
    // A dialog, the number menu's call or a row's action is using the entries and rows: the
    // reload waits for the tick after the last of them ends.
    if (DialogOpen()) return 1;
    Load();
    return 1;
}

LONG SpeedDialGrid::AddOptionsItem() {
    auto entry = std::make_unique<ContactEntry>(this);
    entry->SetName(Text(kStrOptions));
    entry->SetContactId(0);
    const int at = current_ >= 0 && current_ < EntryCount() ? current_ + 1 : EntryCount();
    InsertEntry(at, std::move(entry));
    current_ = at;
    return Save();
}
