#include "item_store.h"

#include <shlobj.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "change_counter.h"
#include "install_folder.h"
#include "launcher_strings.h"
#include "registry/registry_dword.h"
#include "stored_slots.h"

namespace {

// The first item of `list` for each entry key, built once for a whole merge.
std::unordered_map<std::wstring, const LauncherItem*> FirstOfEachEntry(const ItemList& list) {
    std::unordered_map<std::wstring, const LauncherItem*> first;
    first.reserve(list.size());
    for (const auto& item : list)
        if (item) first.emplace(item->EntryKey(), item.get());
    return first;
}

HRESULT WriteCount(HKEY itemsKey, DWORD count, bool* wrote) {
    // Read with a fallback that differs from `count`: equal means stored as a DWORD of it.
    if (RegistryDword(itemsKey, L"cnt", count + 1) == count) return S_OK;
    const LONG status = RegSetValueExW(itemsKey, L"cnt", 0, REG_DWORD,
                                       reinterpret_cast<const BYTE*>(&count), sizeof(count));
    if (status != ERROR_SUCCESS) return HRESULT_FROM_WIN32(status);
    *wrote = true;
    return S_OK;
}

// One failed item does not stop the rest; the first failure is the answer.
HRESULT WriteList(HKEY itemsKey, const ItemList& list, bool* wrote) {
    HRESULT result = S_OK;
    const auto note = [&](HRESULT hr) {
        if (FAILED(hr) && SUCCEEDED(result)) result = hr;
    };
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]) note(list[i]->Save(itemsKey, int(i), wrote));
    note(WriteCount(itemsKey, DWORD(list.size()), wrote));
    return result;
}

struct BuiltIn {
    const wchar_t* file;
    int kind;
    unsigned titleId;       // translated at creation
    const wchar_t* title;   // fixed title when there is no string
};

constexpr BuiltIn kBuiltIns[] = {
    {L"MovarinIndicators", kKindIndicatorsGroup, kStrIndicators, nullptr},
    {L"MovarinSound", kKindRingMode, kStrRingMode, nullptr},
    {L"MovarinBluetooth", kKindBluetooth, 0, L"Bluetooth"},
    {L"MovarinWiFi", kKindWiFi, 0, L"WiFi"},
    {L"MovarinGSM", kKindGsm, 0, L"GSM"},
    {L"MovarinCalls", kKindMissedCalls, kStrMissedCalls, nullptr},
    {L"MovarinMail", kKindMail, kStrMail, nullptr},
    {L"MovarinSMS", kKindSms, kStrSms, nullptr},
    {L"MovarinBattery", kKindBattery, kStrBattery, nullptr},
    {L"MovarinMemory", kKindMemory, kStrMemory, nullptr},
    {L"MovarinFlash", kKindStorageCard, kStrFlashCard, nullptr},
    {L"MovarinMainMem", kKindMainStorage, kStrMainStorage, nullptr},
    {L"MovarinSoundLevelUp", kKindVolumeUp, kStrVolumeUp, nullptr},
    {L"MovarinSoundLevelDown", kKindVolumeDown, kStrVolumeDown, nullptr},
    {L"MovarinScreenRotate90", kKindRotate90, kStrRotate90, nullptr},
    {L"MovarinScreenRotate180", kKindRotate180, kStrRotate180, nullptr},
    {L"MovarinScreenRotate270", kKindRotate270, kStrRotate270, nullptr},
    {L"MovarinReset", kKindSoftReset, kStrSoftReset, nullptr},
    {L"MovarinOff", kKindPowerOff, kStrPowerOff, nullptr},
};

}  // namespace

ItemStore::ItemStore(HWND parent)
    : productKey_(L"Launcher", L"MovarinLauncher"),
      settings_(L"Launcher", L"Movarin"),
      currentKey_(&settings_),
      parent_(parent) {}

ItemStore::~ItemStore() {
    items_.clear();
    applets_.clear();
    images_.clear();
    sharedIcons_.clear();
}

raii::UniqueHKey ItemStore::OpenItemsKey() {
    HKEY settings = settings_.Open();
    HKEY items = nullptr;
    if (!settings || RegCreateKeyExW(settings, L"default", 0, nullptr, 0, KEY_ALL_ACCESS,
                                     nullptr, &items, nullptr) != ERROR_SUCCESS)
        return raii::UniqueHKey();
    return raii::UniqueHKey(items);
}

raii::UniqueHKey ItemStore::OpenItemsKeyForReading(bool* missing) {
    return ::OpenItemsKeyForReading(settings_, missing);
}

HICON ItemStore::SharedIcon(const std::wstring& key, const std::function<HICON()>& load) {
    raii::Lock hold(sharedIconsLock_);
    auto found = sharedIcons_.find(key);
    if (found == sharedIcons_.end()) {
        // Bounded as the drawing's other caches are: past the count it starts afresh, so a
        // long walk over many files keeps only the icons of what was drawn lately.
        if (sharedIcons_.size() >= kMostSharedIcons) {
            sharedIcons_.clear();
            ++sharedIconGeneration_;
        }
        found = sharedIcons_.emplace(key, raii::UniqueIcon(load())).first;
    }
    return found->second.get();
}

HRESULT ItemStore::LoadItemList(ItemList& target, int kindFilter) {
    if (kindFilter == -1) target.clear();
    // Read before the list: a save that lands while the list is read shows as a move.
    const bool ownList = &target == &items_ && kindFilter == -1;
    const DWORD counter = ReadChangeCounter(settings_);
    // Reading writes nothing: a list never stored reads as an empty one, without its key.
    bool missing = false;
    raii::UniqueHKey itemsKey = OpenItemsKeyForReading(&missing);
    if (!itemsKey) {
        auto setup = std::make_unique<LauncherItem>(kKindProgram, kSetupItemFile, kStrSetupTitle,
                                                    L"", L"", this);
        if (missing) setup->SetSelected(true);
        target.push_back(std::move(setup));
        if (ownList) {
            counterKnown_ = false;
            knownCounter_ = counter;
        }
        return missing ? S_OK : E_FAIL;
    }
    const DWORD count = StoredSlotCount(itemsKey.get());
    for (DWORD i = 0; i < count; ++i) {
        // On demand, the store's own list is read item by item as its items are asked for.
        if (ownList && readOnDemand_) {
            target.push_back(std::make_unique<LauncherItem>(this, settings_, int(i),
                                                            LauncherItem::ReadWhenAsked{}));
            continue;
        }
        // A slot that cannot be read reads as an empty item, as a missing one does.
        auto item = std::make_unique<LauncherItem>(itemsKey.get(), int(i), this);
        if (item->IsListedKind()) item->SetSelected(true);
        if (kindFilter == -1 || kindFilter == item->Kind()) target.push_back(std::move(item));
    }
    // A list that stands in for nothing stored is not what the slots hold.
    const bool stored = !target.empty();
    if (target.empty()) {
        auto setup = std::make_unique<LauncherItem>(kKindProgram, kSetupItemFile, kStrSetupTitle,
                                                    L"", L"", this);
        setup->SetSelected(true);
        target.push_back(std::move(setup));
    }
    if (ownList) {
        counterKnown_ = stored;
        knownCounter_ = counter;
    }
    return S_OK;
}

HRESULT ItemStore::SaveItemList(bool full, bool* wroteOut) {
    raii::UniqueHKey itemsKey = OpenItemsKey();
    if (!itemsKey) return E_FAIL;
    bool wrote = false;
    const HRESULT result =
        full ? WriteList(itemsKey.get(), items_, &wrote) : MergeSave(itemsKey.get(), &wrote);
    if (wroteOut) *wroteOut = wrote;
    // A partial save is still a save that running panels must read. A raise that fails is
    // kept for the caller to tell: the list is stored all the same.
    if (wrote) RaiseChangeCounter();
    return result;
}

HRESULT ItemStore::MergeSave(HKEY itemsKey, bool* wrote) {
    // Every slot as it is stored now. An item is read from it only to name the entry it holds:
    // what is written back is the slot's own values, whatever the model would make of them.
    const int count = int(StoredSlotCount(itemsKey));
    std::vector<SlotValues> slots(static_cast<size_t>(count));
    std::vector<std::wstring> entries(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const HRESULT read = ReadSlot(itemsKey, i, &slots[size_t(i)]);
        if (FAILED(read)) return read;  // nothing written yet
        LauncherItem named(this);
        named.LoadValues(slots[size_t(i)]);
        entries[size_t(i)] = named.EntryKey();
    }

    // The user's own changes only: a stored item goes when the user unticked the row that
    // showed it ticked; one the picker never showed (no candidate matches it) or showed
    // unticked (another program stored it since) stays where it is.
    const auto shownTicked = [&](const std::wstring& key) {
        return !entriesKnown_ || entriesShown_.count(key) != 0;
    };
    const auto firstCandidate = FirstOfEachEntry(items_);
    // What each slot of the new list holds: a stored slot's values (moved as they are) or a
    // candidate the user ticked.
    struct Place {
        int slot;
        const LauncherItem* candidate;
    };
    std::vector<Place> places;
    places.reserve(size_t(count));
    std::unordered_set<std::wstring> kept;
    kept.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const std::wstring& key = entries[size_t(i)];
        const auto found = firstCandidate.find(key);
        if (found != firstCandidate.end() && !found->second->Selected() && shownTicked(key))
            continue;
        places.push_back({i, nullptr});
        kept.insert(key);
    }
    // Rows the user ticked that are not stored go one after another behind the current item
    // (to the front when the current item is the last one). A row shown ticked is no choice of
    // the user's: when another program took its item out meanwhile, it stays out.
    for (const auto& candidate : items_) {
        if (!candidate || !candidate->IsListedKind() || !candidate->Selected()) continue;
        const std::wstring key = candidate->EntryKey();
        if (entriesKnown_ && shownTicked(key)) continue;
        if (!kept.insert(key).second) continue;
        ++currentIndex_;
        if (currentIndex_ < 0 || currentIndex_ >= int(places.size())) currentIndex_ = 0;
        places.insert(places.begin() + currentIndex_, Place{-1, candidate.get()});
    }

    // Each slot is written once, over what it holds now, and only where that differs. One
    // failed slot does not stop the others; the first failure is the answer.
    HRESULT result = S_OK;
    const auto note = [&](HRESULT hr) {
        if (FAILED(hr) && SUCCEEDED(result)) result = hr;
    };
    for (size_t n = 0; n < places.size(); ++n) {
        const Place& place = places[n];
        const SlotValues now =
            place.candidate ? place.candidate->StoredValues() : slots[size_t(place.slot)];
        // A slot past the stored count may still hold what an earlier, longer list left there.
        SlotValues beyond;
        if (int(n) >= count) {
            const HRESULT read = ReadSlot(itemsKey, int(n), &beyond);
            if (FAILED(read)) {
                note(read);
                continue;
            }
        }
        const SlotValues& was = int(n) < count ? slots[n] : beyond;
        note(WriteSlotOver(itemsKey, int(n), now, was, wrote));
    }
    note(WriteCount(itemsKey, DWORD(places.size()), wrote));
    return result;
}

HRESULT ItemStore::RaiseChangeCounter() {
    DWORD counter = 0;
    const LONG status = ::RaiseChangeCounter(settings_, &counter);
    notCounted_ = status;
    if (status != ERROR_SUCCESS) return HRESULT_FROM_WIN32(status);
    if (counterKnown_ && counter == knownCounter_) knownCounter_ = counter + 1;
    else counterKnown_ = false;
    return S_OK;
}

LONG ItemStore::TakeChangeNotCounted() {
    const LONG failure = notCounted_;
    notCounted_ = ERROR_SUCCESS;
    return failure;
}

bool ItemStore::StoredListMoved() {
    return !counterKnown_ || ReadChangeCounter(settings_) != knownCounter_;
}

void ItemStore::ForgetStoredList() { counterKnown_ = false; }

int ItemStore::StoredCount() {
    raii::UniqueHKey itemsKey = OpenItemsKeyForReading();
    return itemsKey ? int(StoredSlotCount(itemsKey.get())) : 0;
}

bool ItemStore::HoldsAsStored(int index, const SlotValues& values) const {
    if (index < 0 || index >= int(items_.size()) || !items_[index]) return false;
    const LauncherItem& item = *items_[index];
    // The title as stored: a title the title rule shortened on reading counts as a difference,
    // which costs a reading of the list, never a lost change.
    return item.Kind() == int(values.Dword(L"type", 0)) &&
           item.File() == values.Text(L"file", L"") && item.Title() == values.Text(L"title", L"") &&
           item.Icon() == values.Text(L"icon", L"") &&
           item.Params() == values.Text(L"params", L"") &&
           item.AppId() == int(values.Dword(L"appid", 0)) &&
           item.AppData() == values.Dword(L"appdata", 0);
}

HRESULT ItemStore::SaveMove(int from, int to) {
    if (from < 0 || to < 0 || from >= int(items_.size()) || to >= int(items_.size()) ||
        std::abs(from - to) != 1)
        return E_INVALIDARG;
    if (!items_[from] || !items_[to]) return E_POINTER;
    raii::UniqueHKey itemsKey = OpenItemsKey();
    if (!itemsKey) return E_FAIL;
    const int count = int(StoredSlotCount(itemsKey.get()));
    // The slot that holds the moved item now, and its neighbour on the side it moves to.
    const int slot = FindStoredSlot(itemsKey.get(), *items_[to], from, count);
    const int other = slot + (to - from);
    if (slot < 0 || other < 0 || other >= count) {
        ForgetStoredList();
        return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
    }
    SlotValues moved, neighbour;
    HRESULT hr = ReadSlot(itemsKey.get(), slot, &moved);
    if (SUCCEEDED(hr)) hr = ReadSlot(itemsKey.get(), other, &neighbour);
    if (FAILED(hr)) return hr;
    if (slot != from || count != int(items_.size()) || !HoldsAsStored(from, neighbour))
        ForgetStoredList();
    bool wrote = false;
    HRESULT result = WriteSlotOver(itemsKey.get(), other, moved, neighbour, &wrote);
    hr = WriteSlotOver(itemsKey.get(), slot, neighbour, moved, &wrote);
    if (SUCCEEDED(result)) result = hr;
    if (wrote) RaiseChangeCounter();  // a failure is kept for TakeChangeNotCounted
    return result;
}

HRESULT ItemStore::SaveRemoval(int at, const LauncherItem& removed, int* removedSlot) {
    if (removedSlot) *removedSlot = -1;
    if (at < 0 || at > int(items_.size())) return E_INVALIDARG;
    raii::UniqueHKey itemsKey = OpenItemsKey();
    if (!itemsKey) return E_FAIL;
    const int count = int(StoredSlotCount(itemsKey.get()));
    const int slot = FindStoredSlot(itemsKey.get(), removed, at, count);
    if (slot < 0) {
        ForgetStoredList();
        return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
    }
    // In step while the slots hold, one further on, what this store's list now holds.
    bool inStep = slot == at && count == int(items_.size()) + 1;
    SlotValues held;
    // Each slot's key is opened once: read as the source of one step, written in the next.
    raii::UniqueHKey heldKey;
    HRESULT result = ReadSlot(itemsKey.get(), slot, &held, &heldKey);
    if (FAILED(result)) return result;
    bool wrote = false;
    // Every later slot moves down by one, value by value, as it is stored now. A slot that
    // cannot be read or written ends the move before "cnt" shrinks: the list then holds one
    // item twice rather than lose one, and the failure goes to the caller.
    for (int k = slot; k + 1 < count; ++k) {
        SlotValues next;
        raii::UniqueHKey nextKey;
        HRESULT step = ReadSlot(itemsKey.get(), k + 1, &next, &nextKey);
        if (SUCCEEDED(step)) {
            // An item not read yet takes what its slot holds now: it has nothing else to show.
            LauncherItem* shown = k < int(items_.size()) ? items_[size_t(k)].get() : nullptr;
            if (!(inStep && shown && shown->FillIfUnread(next)))
                inStep = inStep && HoldsAsStored(k, next);
            step = WriteSlotOver(itemsKey.get(), k, next, held, &wrote, heldKey.get());
        }
        if (FAILED(step)) {
            ForgetStoredList();
            // What moved is a save all the same; a raise that fails is kept for
            // TakeChangeNotCounted beside the move's own failure.
            if (wrote) RaiseChangeCounter();
            return step;
        }
        held = std::move(next);
        heldKey = std::move(nextKey);
    }
    const HRESULT counted = WriteCount(itemsKey.get(), DWORD(count - 1), &wrote);
    if (SUCCEEDED(result)) result = counted;
    if (removedSlot) *removedSlot = slot;
    if (wrote) RaiseChangeCounter();  // a failure is kept for TakeChangeNotCounted
    if (!inStep) ForgetStoredList();
    return result;
}

int ItemStore::FindStoredSlot(HKEY itemsKey, const LauncherItem& held, int start) {
    return FindStoredSlot(itemsKey, held, start, int(StoredSlotCount(itemsKey)));
}

int ItemStore::FindStoredSlot(HKEY itemsKey, const LauncherItem& held, int start, int count) {
    std::vector<std::unique_ptr<LauncherItem>> slots(static_cast<size_t>(count));
    const std::wstring key = held.EntryKey();
    for (bool whole : {true, false})
        for (int d = 0; d < count + std::abs(start); ++d)
            for (int slot : {start - d, start + d}) {
                if (slot < 0 || slot >= count) continue;
                auto& stored = slots[size_t(slot)];
                if (!stored) stored = std::make_unique<LauncherItem>(itemsKey, slot, this);
                if (whole ? stored->HoldsSameAs(held) : stored->EntryKey() == key) return slot;
            }
    return -1;
}

HRESULT ItemStore::SaveItemAt(int index, bool* wrote) {
    if (index < 0 || index >= int(items_.size())) return E_INVALIDARG;
    if (!items_[index]) return E_POINTER;
    raii::UniqueHKey itemsKey = OpenItemsKey();
    if (!itemsKey) return E_FAIL;
    return items_[index]->Save(itemsKey.get(), index, wrote);
}

void ItemStore::BuiltInItems(ItemList& target) {
    for (const BuiltIn& b : kBuiltIns) {
        if (b.titleId)
            target.push_back(std::make_unique<LauncherItem>(b.kind, b.file, b.titleId, L"", L"", this));
        else
            target.push_back(std::make_unique<LauncherItem>(b.kind, b.file, b.title, L"", L"", this));
    }
}

int ItemStore::DefaultItems(ItemList& target) {
    target.push_back(std::make_unique<LauncherItem>(kKindLauncherEntry, L"Movarin Launcher",
                                                    kStrLauncher, L"", L"", this));
    target.push_back(
        std::make_unique<LauncherItem>(kKindProgram, kSetupItemFile, kStrSetupTitle, L"", L"", this));
    wchar_t startMenu[MAX_PATH] = {};
    const std::wstring folder =
        SHGetSpecialFolderPathW(nullptr, startMenu, CSIDL_STARTMENU, FALSE) ? startMenu
                                                                            : L"\\windows";
    ScanFolder(this, folder, L"", target, 0);
    return target.empty() ? 1 : 0;
}

bool ItemStore::HoldsNoUserItems(const ItemList& list) {
    if (list.empty()) return true;
    return list.size() == 1 && (!list[0] || list[0]->IsSetupItem());
}

bool ItemStore::StoredListHoldsNoUserItems() {
    ItemList stored;
    // A list that cannot be read is not known to be empty: it is kept.
    if (FAILED(LoadItemList(stored, -1))) return false;
    return HoldsNoUserItems(stored);
}

std::wstring ItemStore::VersionText() {
    if (versionText_.empty()) versionText_ = ReadVersionFile(productKey_, L"MovarinLauncherVersion.bin");
    return versionText_;
}
