/*
 * Implements a launcher entry's life in the registry. An item is built from fields, read at once
 * from a numbered slot, or left pending with a once-flag until an accessor's EnsureRead or the
 * store's FillIfUnread fills it, whichever comes first. Its fields turn into SlotValues for Save,
 * which reads the slot and writes the differences, or into direct value writes for SaveOver, which
 * diffs against an item known to match the slot. The title rule, the launch path and the entry key
 * decide how items are titled and matched across lists.
 */
#include "launcher_item.h"

#include "install_folder.h"
#include "launcher_strings.h"
#include "owners/raii.h"
#include "settings_key.h"
#include "stored_slots.h"
#include "translation.h"

namespace {

// Opens subkey "<index>", or creates it if it is missing, with full access; any failure gives an
// empty handle, which SaveOver answers with E_FAIL.
raii::UniqueHKey CreateItemKey(HKEY itemsKey, int index) {
    const std::wstring name = std::to_wstring(index);
    HKEY key = nullptr;
    if (RegCreateKeyExW(itemsKey, name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return raii::UniqueHKey();
    return raii::UniqueHKey(key);
}

// The launcher's keys, as its store names them: the settings key holds "LanguageID", the
// install key "InstallFolder". An item opens its own when it needs them, so that it needs
// nothing of its store but the items key of a slot it reads when asked.
constexpr wchar_t kProduct[] = L"Launcher";
constexpr wchar_t kSettingsCompany[] = L"Movarin";
constexpr wchar_t kInstallCompany[] = L"MovarinLauncher";

}  // namespace

LauncherItem::LauncherItem(ItemStore* store) : store_(store) {}

LauncherItem::LauncherItem(HKEY itemsKey, int index, ItemStore* store) : store_(store) {
    Load(itemsKey, index);
}

// Only the slot and key are recorded; a non-null readOnce_ is what marks the item as pending, and
// LoadValues relies on it to select listed kinds.
LauncherItem::LauncherItem(ItemStore* store, SettingsKey& settings, int slot, ReadWhenAsked)
    : pendingSlot_(slot),
      readOnce_(std::make_unique<std::once_flag>()),
      pendingSettings_(&settings),
      store_(store) {}

// Runs inside the call_once of EnsureRead; returning early still completes the once, so an
// unreadable slot leaves the item empty for good and is never retried.
void LauncherItem::ReadPendingSlot() {
    raii::UniqueHKey itemsKey = OpenItemsKeyForReading(*pendingSettings_);
    SlotValues values;
    // A slot that cannot be read leaves the item empty, as a missing key reads as nothing.
    if (!itemsKey || FAILED(ReadSlot(itemsKey.get(), pendingSlot_, &values))) return;
    LoadValues(values);
}

// The lambda runs only if no EnsureRead has read the slot yet; otherwise, and for items that were
// never pending, this answers false and the values are not taken.
bool LauncherItem::FillIfUnread(const SlotValues& values) {
    bool filled = false;
    if (readOnce_)
        std::call_once(*readOnce_, [&] {
            LoadValues(values);
            filled = true;
        });
    return filled;
}

LauncherItem::LauncherItem(int kind, const std::wstring& file, const std::wstring& title,
                           const std::wstring& icon, const std::wstring& params,
                           ItemStore* store)
    : kind_(kind), file_(file), params_(params), icon_(icon), store_(store) {
    ApplyTitleRule(title);
}

LauncherItem::LauncherItem(int kind, const std::wstring& file, unsigned titleStringId,
                           const std::wstring& icon, const std::wstring& params,
                           ItemStore* store)
    : kind_(kind), titleStringId_(titleStringId), file_(file), params_(params), icon_(icon),
      store_(store) {
    // The settings key is opened here so the string is translated into the language it names.
    SettingsKey settings(kProduct, kSettingsCompany);
    ApplyTitleRule(LoadTranslatedString(titleStringId, &settings));
}

LauncherItem::~LauncherItem() {
    // Only the icons this item created are destroyed.
    if (ownSmallIcon) DestroyIcon(ownSmallIcon);
    if (ownLargeIcon) DestroyIcon(ownLargeIcon);
    // The cached pair may be borrowed from the applet list; it is only forgotten.
    smallIcon = largeIcon = nullptr;
}

HRESULT LauncherItem::Load(HKEY itemsKey, int index) {
    if (!itemsKey) return E_POINTER;
    SlotValues values;
    const HRESULT read = ReadSlot(itemsKey, index, &values);
    if (FAILED(read)) return read;
    // A pending item takes the values through its once-flag, so a later EnsureRead will not read
    // the slot again; any other item is simply overwritten.
    if (!FillIfUnread(values)) LoadValues(values);
    return S_OK;
}

void LauncherItem::LoadValues(const SlotValues& values) {
    // Missing values read as 0 or empty. The kind is set before the title so that the title rule
    // trims by the stored kind.
    kind_ = int(values.Dword(L"type", 0));
    file_ = values.Text(L"file", L"");
    ApplyTitleRule(values.Text(L"title", L""));
    icon_ = values.Text(L"icon", L"");
    params_ = values.Text(L"params", L"");
    appId_ = int(values.Dword(L"appid", 0));
    appData_ = values.Dword(L"appdata", 0);
    // An item read when asked is one of the stored list, which marks its listed items.
    if (readOnce_ && ::IsListedKind(kind_)) selected_ = true;
}

SlotValues LauncherItem::StoredValues() const {
    EnsureRead();
    SlotValues slot;
    // Stores the DWORD's own four bytes, as a REG_DWORD holds them.
    const auto dword = [&](const wchar_t* name, DWORD value) {
        const BYTE* bytes = reinterpret_cast<const BYTE*>(&value);
        slot.values.push_back({name, REG_DWORD, std::vector<BYTE>(bytes, bytes + sizeof(value))});
    };
    // With its terminating NUL, as the settings key writes a text: an empty one is one NUL.
    const auto text = [&](const wchar_t* name, const std::wstring& value) {
        const BYTE* bytes = reinterpret_cast<const BYTE*>(value.c_str());
        // For example "ab" gives (2 + 1) * 2 = 6 bytes and an empty text gives 2.
        slot.values.push_back({name, REG_SZ, std::vector<BYTE>(bytes, bytes + (value.size() + 1) *
                                                                                   sizeof(wchar_t))});
    };
    dword(L"type", DWORD(kind_));
    text(L"file", file_);
    text(L"title", title_);
    text(L"icon", icon_);
    text(L"params", params_);
    dword(L"appid", DWORD(appId_));
    dword(L"appdata", appData_);
    return slot;
}

HRESULT LauncherItem::Save(HKEY itemsKey, int index, bool* wrote) const {
    if (!itemsKey) return E_POINTER;
    SlotValues held;
    raii::UniqueHKey slot;
    // The slot handle opened by the read is passed on so that WriteSlotOver writes through it;
    // `wrote` is only ever set, never cleared.
    const HRESULT read = ReadSlot(itemsKey, index, &held, &slot);
    if (FAILED(read)) return read;
    bool any = false;
    const HRESULT result = WriteSlotOver(itemsKey, index, StoredValues(), held, &any, slot.get());
    if (wrote && any) *wrote = true;
    return result;
}

bool LauncherItem::HoldsSameAs(const LauncherItem& other) const {
    EnsureRead();
    other.EnsureRead();
    return kind_ == other.kind_ && file_ == other.file_ && title_ == other.title_ &&
           icon_ == other.icon_ && params_ == other.params_ && appId_ == other.appId_ &&
           appData_ == other.appData_;
}

HRESULT LauncherItem::SaveOver(HKEY itemsKey, int index, const LauncherItem& stored,
                               bool* wrote) const {
    if (!itemsKey) return E_POINTER;
    if (HoldsSameAs(stored)) return S_OK;  // both are read from here on
    raii::UniqueHKey handle = CreateItemKey(itemsKey, index);
    if (!handle) return E_FAIL;
    std::unique_ptr<SettingsKey> key = SettingsKey::FromHandle(handle.release());
    LONG failure = ERROR_SUCCESS;
    bool any = false;
    // Keeps the first failure but still tries the remaining values. For example, if the title
    // write fails with ERROR_ACCESS_DENIED and the icon write succeeds, the answer is that failure
    // and `wrote` is still set.
    const auto note = [&](LONG status) {
        if (status == ERROR_SUCCESS) any = true;
        else if (failure == ERROR_SUCCESS) failure = status;
    };
    if (kind_ != stored.kind_) note(key->SetDWORD(L"type", DWORD(kind_)));
    if (file_ != stored.file_) note(key->SetString(L"file", file_.c_str()));
    if (title_ != stored.title_) note(key->SetString(L"title", title_.c_str()));
    if (icon_ != stored.icon_) note(key->SetString(L"icon", icon_.c_str()));
    if (params_ != stored.params_) note(key->SetString(L"params", params_.c_str()));
    if (appId_ != stored.appId_) note(key->SetDWORD(L"appid", DWORD(appId_)));
    if (appData_ != stored.appData_) note(key->SetDWORD(L"appdata", appData_));
    if (wrote && any) *wrote = true;
    // ERROR_SUCCESS maps to S_OK.
    return HRESULT_FROM_WIN32(failure);
}

std::unique_ptr<LauncherItem> LauncherItem::Clone() const {
    EnsureRead();
    // The copy is built with the plain constructor, so it is never pending, and its selection,
    // display title, icons and workers start fresh.
    auto copy = std::make_unique<LauncherItem>(store_);
    copy->kind_ = kind_;
    copy->file_ = file_;
    // The title runs through the rule again with the copied kind.
    copy->ApplyTitleRule(title_);
    copy->icon_ = icon_;
    copy->params_ = params_;
    copy->appData_ = appData_;
    copy->appId_ = appId_;
    copy->titleStringId_ = titleStringId_;
    return copy;
}

void LauncherItem::SetTitleFromText(const std::wstring& text) {
    EnsureRead();
    ApplyTitleRule(text);
}

// For example, kind 0 with "C:\Apps\Tool.exe" becomes "Tool". Any text containing "icon.lnk" first
// switches the kind to 4, so it is kept whole, as is text with no dot.
void LauncherItem::ApplyTitleRule(const std::wstring& text) {
    if (text.find(L"icon.lnk") != std::wstring::npos) kind_ = kKindFolderIconShortcut;
    if (kind_ != kKindProgram && kind_ != kKindCustomFile) {
        title_ = text;
        return;
    }
    const size_t dot = text.rfind(L'.');
    if (dot == std::wstring::npos) {
        title_ = text;
        return;
    }
    const std::wstring stem = text.substr(0, dot);
    const size_t slash = stem.rfind(L'\\');
    title_ = slash == std::wstring::npos ? stem : stem.substr(slash + 1);
}

std::wstring LauncherItem::LaunchPath() const {
    EnsureRead();
    // The setup item and the status kinds launch the launcher's executable from the install
    // folder, which is looked up in the install key on each call.
    if (!IsSetupItem() && !IsStatusKind()) return file_;
    SettingsKey install(kProduct, kInstallCompany);
    return InstallPath(install, L"Tilerun.exe");
}

std::wstring LauncherItem::ParamsOrIndicator() const {
    EnsureRead();
    if (IsStatusKind()) return L"-Indicator " + std::to_wstring(kind_);
    return params_;
}

std::wstring LauncherItem::EntryKey() const {
    // For example, a kind-1 item with file "x.cpl" and no parameters gives "1\nx.cpl\n".
    EnsureRead();
    // Each part ends in a character that no path or parameter text holds.
    return std::to_wstring(kind_) + L'\n' + LaunchPath() + L'\n' + ParamsOrIndicator();
}

unsigned LauncherItem::TypeNameId() const {
    return IsSetupItem() ? kStrTypeOptions : KindTypeNameId(Kind());
}

std::wstring LauncherItem::TypeName() const {
    // An item without a store gets the resource string untranslated; with a store, the string is
    // translated into the language held by the settings key.
    if (!store_) return LoadResString(TypeNameId());
    SettingsKey settings(kProduct, kSettingsCompany);
    return LoadTranslatedString(TypeNameId(), &settings);
}
