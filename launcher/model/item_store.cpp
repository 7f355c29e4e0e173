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

#include "install_folder.h"
#include "launcher_strings.h"
#include "registry/registry_dword.h"

namespace {

// The first item of `list` for each entry key, built once for a whole merge.
std::unordered_map<std::wstring, const LauncherItem*> FirstOfEachEntry(const ItemList& list) {
    std::unordered_map<std::wstring, const LauncherItem*> first;
    first.reserve(list.size());
    for (const auto& item : list)
        if (item) first.emplace(item->EntryKey(), item.get());
    return first;
}

// Slots "0" .. "cnt" - 1 hold the list. Past the last slot that exists there is nothing to
// read (an imported settings file may claim any count), and reading a missing slot creates
// it: the list ends there. A missing slot before it still reads as an empty item.
DWORD SlotsToRead(HKEY itemsKey) {
    const DWORD count = RegistryDword(itemsKey, L"cnt", 0);
    DWORD end = 0;
    for (DWORD i = 0;; ++i) {
        wchar_t name[16] = {};
        DWORD length = 16;
        const LONG result =
            RegEnumKeyExW(itemsKey, i, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_MORE_DATA) continue;  // a name this long names no slot
        if (result != ERROR_SUCCESS) break;
        const unsigned long slot = wcstoul(name, nullptr, 10);
        if (slot < count && std::to_wstring(slot) == name) end = std::max(end, DWORD(slot) + 1);
    }
    return end;
}

void WriteCount(HKEY itemsKey, DWORD count, bool* wrote) {
    // Read with a fallback that differs from `count`: equal means stored as a DWORD of it.
    if (RegistryDword(itemsKey, L"cnt", count + 1) == count) return;
    if (RegSetValueExW(itemsKey, L"cnt", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count),
                       sizeof(count)) == ERROR_SUCCESS)
        *wrote = true;
}

void WriteList(HKEY itemsKey, const ItemList& list, bool* wrote) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]) list[i]->Save(itemsKey, int(i), wrote);  // one failed item does not stop the rest
    WriteCount(itemsKey, DWORD(list.size()), wrote);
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
    const DWORD counter = settings_.GetDWORD(L"cfgid", 0);
    raii::UniqueHKey itemsKey = OpenItemsKey();
    if (!itemsKey) {
        target.push_back(
            std::make_unique<LauncherItem>(kKindProgram, kSetupItemFile, kStrSetupTitle, L"", L"", this));
        if (ownList) counterKnown_ = false;
        return E_FAIL;
    }
    const DWORD count = SlotsToRead(itemsKey.get());
    for (DWORD i = 0; i < count; ++i) {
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

HRESULT ItemStore::SaveItemList(bool full) {
    raii::UniqueHKey itemsKey = OpenItemsKey();
    if (!itemsKey) return E_FAIL;
    bool wrote = false;
    if (full)
        WriteList(itemsKey.get(), items_, &wrote);
    else
        MergeSave(itemsKey.get(), &wrote);
    if (wrote) RaiseChangeCounter();
    return S_OK;
}

HRESULT ItemStore::MergeSave(HKEY itemsKey, bool* wrote) {
    ItemList stored;
    LoadItemList(stored, -1);

    // Stored items stay only while a candidate that is listed and selected matches them, or
    // when another program stored them since the candidates were shown: the user chose nothing
    // about those.
    const auto firstCandidate = FirstOfEachEntry(items_);
    for (auto it = stored.begin(); it != stored.end();) {
        const std::wstring key = (*it)->EntryKey();
        const auto found = firstCandidate.find(key);
        const LauncherItem* match = found == firstCandidate.end() ? nullptr : found->second;
        const bool storedSince = entriesKnown_ && entriesShown_.count(key) == 0;
        const bool keep = storedSince || (match && match->IsListedKind() && match->Selected());
        it = keep ? it + 1 : stored.erase(it);
    }
    // New selections go one after another behind the current item (to the front when the
    // current item is the last one).
    std::unordered_set<std::wstring> kept;
    kept.reserve(stored.size());
    for (const auto& item : stored) kept.insert(item->EntryKey());
    for (const auto& candidate : items_) {
        if (!candidate || !candidate->IsListedKind() || !candidate->Selected()) continue;
        if (!kept.insert(candidate->EntryKey()).second) continue;
        ++currentIndex_;
        if (currentIndex_ < 0 || currentIndex_ >= int(stored.size())) currentIndex_ = 0;
        stored.insert(stored.begin() + currentIndex_, candidate->Clone());
    }
    WriteList(itemsKey, stored, wrote);
    return S_OK;
}

void ItemStore::RaiseChangeCounter() {
    const DWORD counter = settings_.GetDWORD(L"cfgid", 0);
    settings_.SetDWORD(L"cfgid", counter + 1);
    if (counterKnown_ && counter == knownCounter_) knownCounter_ = counter + 1;
    else counterKnown_ = false;
}

bool ItemStore::StoredListMoved() {
    return !counterKnown_ || settings_.GetDWORD(L"cfgid", 0) != knownCounter_;
}

HRESULT ItemStore::SaveSwap(int upper) {
    if (upper < 0 || upper + 1 >= int(items_.size())) return E_INVALIDARG;
    if (!items_[upper] || !items_[upper + 1]) return E_POINTER;
    raii::UniqueHKey itemsKey = OpenItemsKey();
    if (!itemsKey) return E_FAIL;
    bool wrote = false;
    items_[upper]->SaveOver(itemsKey.get(), upper, *items_[upper + 1], &wrote);
    items_[upper + 1]->SaveOver(itemsKey.get(), upper + 1, *items_[upper], &wrote);
    if (wrote) RaiseChangeCounter();
    return S_OK;
}

HRESULT ItemStore::SaveRemoval(int at, const LauncherItem& removed) {
    if (at < 0 || at > int(items_.size())) return E_INVALIDARG;
    raii::UniqueHKey itemsKey = OpenItemsKey();
    if (!itemsKey) return E_FAIL;
    bool wrote = false;
    // Slot k held what is now at k + 1's place before: the item now at k - 1, or the removed
    // one at `at`.
    for (int k = at; k < int(items_.size()); ++k) {
        const LauncherItem* before = k == at ? &removed : items_[k - 1].get();
        if (!items_[k]) continue;
        if (before)
            items_[k]->SaveOver(itemsKey.get(), k, *before, &wrote);
        else
            items_[k]->Save(itemsKey.get(), k, &wrote);
    }
    WriteCount(itemsKey.get(), DWORD(items_.size()), &wrote);
    if (wrote) RaiseChangeCounter();
    return S_OK;
}

int ItemStore::FindStoredSlot(HKEY itemsKey, const LauncherItem& held, int start) {
    const int count = int(SlotsToRead(itemsKey));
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
    LoadItemList(stored, -1);
    return HoldsNoUserItems(stored);
}

std::wstring ItemStore::VersionText() {
    if (versionText_.empty()) versionText_ = ReadVersionFile(productKey_, L"MovarinLauncherVersion.bin");
    return versionText_;
}
