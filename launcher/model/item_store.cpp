#include "item_store.h"

#include <shlobj.h>

#include <algorithm>
#include <cwchar>
#include <string>

#include "install_folder.h"
#include "launcher_strings.h"
#include "registry_dword.h"

namespace {

// Two items are the same entry when kind, launch path and parameters (or indicator) agree.
bool Matches(const LauncherItem& a, const LauncherItem& b) {
    return a.Kind() == b.Kind() && a.LaunchPath() == b.LaunchPath() &&
           a.ParamsOrIndicator() == b.ParamsOrIndicator();
}

const LauncherItem* FirstMatch(const ItemList& list, const LauncherItem& item) {
    for (const auto& candidate : list)
        if (candidate && Matches(*candidate, item)) return candidate.get();
    return nullptr;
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

void WriteDword(HKEY key, const wchar_t* name, DWORD value) {
    RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
}

void WriteList(HKEY itemsKey, const ItemList& list) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]) list[i]->Save(itemsKey, int(i));  // one failed item does not stop the rest
    WriteDword(itemsKey, L"cnt", DWORD(list.size()));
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
}

raii::UniqueHKey ItemStore::OpenItemsKey() {
    HKEY settings = settings_.Open();
    HKEY items = nullptr;
    if (!settings || RegCreateKeyExW(settings, L"default", 0, nullptr, 0, KEY_ALL_ACCESS,
                                     nullptr, &items, nullptr) != ERROR_SUCCESS)
        return raii::UniqueHKey();
    return raii::UniqueHKey(items);
}

HRESULT ItemStore::LoadItemList(ItemList& target, int kindFilter) {
    if (kindFilter == -1) target.clear();
    raii::UniqueHKey itemsKey = OpenItemsKey();
    if (!itemsKey) {
        target.push_back(
            std::make_unique<LauncherItem>(kKindProgram, kSetupItemFile, kStrSetupTitle, L"", L"", this));
        return E_FAIL;
    }
    const DWORD count = SlotsToRead(itemsKey.get());
    for (DWORD i = 0; i < count; ++i) {
        auto item = std::make_unique<LauncherItem>(itemsKey.get(), int(i), this);
        if (item->IsListedKind()) item->SetSelected(true);
        if (kindFilter == -1 || kindFilter == item->Kind()) target.push_back(std::move(item));
    }
    if (target.empty()) {
        auto setup = std::make_unique<LauncherItem>(kKindProgram, kSetupItemFile, kStrSetupTitle,
                                                    L"", L"", this);
        setup->SetSelected(true);
        target.push_back(std::move(setup));
    }
    return S_OK;
}

HRESULT ItemStore::SaveItemList(bool full) {
    raii::UniqueHKey itemsKey = OpenItemsKey();
    if (!itemsKey) return E_FAIL;
    if (full)
        WriteList(itemsKey.get(), items_);
    else
        MergeSave(itemsKey.get());
    RaiseChangeCounter();
    return S_OK;
}

HRESULT ItemStore::MergeSave(HKEY itemsKey) {
    ItemList stored;
    LoadItemList(stored, -1);

    // Stored items stay only while a candidate that is listed and selected matches them.
    for (auto it = stored.begin(); it != stored.end();) {
        const LauncherItem* match = FirstMatch(items_, **it);
        const bool keep = match && match->IsListedKind() && match->Selected();
        it = keep ? it + 1 : stored.erase(it);
    }
    // New selections go one after another behind the current item (to the front when the
    // current item is the last one).
    for (const auto& candidate : items_) {
        if (!candidate || !candidate->IsListedKind() || !candidate->Selected()) continue;
        if (FirstMatch(stored, *candidate)) continue;
        ++currentIndex_;
        if (currentIndex_ < 0 || currentIndex_ >= int(stored.size())) currentIndex_ = 0;
        stored.insert(stored.begin() + currentIndex_, candidate->Clone());
    }
    WriteList(itemsKey, stored);
    return S_OK;
}

void ItemStore::RaiseChangeCounter() {
    settings_.SetDWORD(L"cfgid", settings_.GetDWORD(L"cfgid", 0) + 1);
}

HRESULT ItemStore::SaveItemAt(int index) {
    if (index < 0 || index >= int(items_.size())) return E_INVALIDARG;
    if (!items_[index]) return E_POINTER;
    raii::UniqueHKey itemsKey = OpenItemsKey();
    if (!itemsKey) return E_FAIL;
    return items_[index]->Save(itemsKey.get(), index);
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
