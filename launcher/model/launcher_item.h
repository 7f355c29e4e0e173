#pragma once
// One entry of the launcher: a shortcut, document, folder, web address, Control Panel applet,
// system action or indicator, the setup item, or a group row of the item picker. Its kind
// decides how it is titled, stored, drawn and activated.
#include <windows.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "indicator_worker.h"
#include "item_kinds.h"
#include "radio_access.h"
#include "rotation_worker.h"
#include "storage_monitor.h"

class ItemStore;
class LauncherItem;
class SettingsKey;
struct SlotValues;

// A list of items; whoever holds the list owns its items.
using ItemList = std::vector<std::unique_ptr<LauncherItem>>;

// File value of the launcher's own setup item (kind 0).
constexpr wchar_t kSetupItemFile[] = L"mlsetup";

class LauncherItem {
public:
    // An empty item: kind -1, empty strings, nothing cached.
    explicit LauncherItem(ItemStore* store = nullptr);
    // Read from subkey "<index>" of the items key (see Load).
    LauncherItem(HKEY itemsKey, int index, ItemStore* store);
    // From fields; the title passes through the title rule.
    LauncherItem(int kind, const std::wstring& file, const std::wstring& title,
                 const std::wstring& icon, const std::wstring& params, ItemStore* store);
    // Titled by a string resource translated into the launcher's language.
    LauncherItem(int kind, const std::wstring& file, unsigned titleStringId,
                 const std::wstring& icon, const std::wstring& params, ItemStore* store);
    // Slot `slot` of the items key below `settings` (the store's settings key, which must
    // outlive the item), read when any of its values is first asked for, so that a list of
    // thousands costs only the items shown; a listed kind then comes selected, as LoadItemList
    // marks the stored items.
    struct ReadWhenAsked {};
    LauncherItem(ItemStore* store, SettingsKey& settings, int slot, ReadWhenAsked);
    ~LauncherItem();
    LauncherItem(const LauncherItem&) = delete;
    LauncherItem& operator=(const LauncherItem&) = delete;
    // Whether both hold the same stored values (kind, file, title, icon, parameters, app id
    // and data).
    bool HoldsSameAs(const LauncherItem& other) const;

    // Reads subkey "<index>" of `itemsKey`, creating it when missing (it then reads as an
    // empty kind-0 item). S_OK; the registry's failure with the item unchanged when the
    // subkey cannot be read; E_POINTER and nothing read for a null key.
    HRESULT Load(HKEY itemsKey, int index);
    // The same from a slot's values already read.
    void LoadValues(const SlotValues& values);
    // An item still to be read takes `values` (its slot as just read elsewhere) and answers
    // true; an item already read is left alone.
    bool FillIfUnread(const SlotValues& values);
    // Reads the slot of an item made by ReadWhenAsked, once; every accessor calls it first,
    // whichever thread asks.
    void EnsureRead() const {
        if (readOnce_)
            std::call_once(*readOnce_, [this] { const_cast<LauncherItem*>(this)->ReadPendingSlot(); });
    }
    // The slot's values this item is stored as: "type", "file", "title", "icon", "params",
    // "appid", "appdata", in that order.
    SlotValues StoredValues() const;
    // Makes subkey "<index>" (created when missing) hold this item as StoredValues gives it: a
    // value already stored as it is stays untouched, and a value of another item that the slot
    // held goes. S_OK; the registry's failure when the slot cannot be read or opened, the first
    // failed write otherwise (the other values are still written); E_POINTER for a null key.
    // `wrote`, when given, is set when a value had to be written (left alone otherwise).
    HRESULT Save(HKEY itemsKey, int index, bool* wrote = nullptr) const;
    // The same where the slot is known to hold `stored` (the list was read and nothing has
    // been saved since): only the values that differ from it are written, without reading
    // the slot first. Nothing is opened when nothing differs.
    HRESULT SaveOver(HKEY itemsKey, int index, const LauncherItem& stored,
                     bool* wrote = nullptr) const;
    // A fresh item of the same store with the stored fields and the title string id copied.
    std::unique_ptr<LauncherItem> Clone() const;

    int Kind() const { EnsureRead(); return kind_; }
    const std::wstring& File() const { EnsureRead(); return file_; }
    void SetFile(const std::wstring& file) { EnsureRead(); file_ = file; }
    const std::wstring& Params() const { EnsureRead(); return params_; }
    void SetParams(const std::wstring& params) { EnsureRead(); params_ = params; }
    const std::wstring& Icon() const { EnsureRead(); return icon_; }
    void SetIcon(const std::wstring& icon) { EnsureRead(); icon_ = icon; }
    const std::wstring& Title() const { EnsureRead(); return title_; }
    // Applies the title rule (may turn the item into kind 4).
    void SetTitle(const std::wstring& text) { SetTitleFromText(text); }
    // Title rule: "icon.lnk" anywhere makes the kind 4; programs and custom files (kinds 0
    // and 6) keep only the file name without folders and without the last extension; other
    // kinds keep the text.
    void SetTitleFromText(const std::wstring& text);
    // "%s (%s)" of title and indicator text for the value-showing kinds; set by the rows.
    const std::wstring& DisplayTitle() const { return displayTitle_; }
    void SetDisplayTitle(const std::wstring& text) { displayTitle_ = text; }
    unsigned TitleStringId() const { return titleStringId_; }

    int AppId() const { EnsureRead(); return appId_; }
    void SetAppId(int appId) { EnsureRead(); appId_ = appId; }
    DWORD AppData() const { EnsureRead(); return appData_; }
    void SetAppData(DWORD appData) { EnsureRead(); appData_ = appData; }
    // Set for listed items that are in the stored list or ticked in the item picker.
    bool Selected() const { EnsureRead(); return selected_; }
    void SetSelected(bool selected) { EnsureRead(); selected_ = selected; }
    ItemStore* Store() const { return store_; }

    // The file, or for the setup item and the status kinds the full path of "Tilerun.exe"
    // in the install folder.
    std::wstring LaunchPath() const;
    // "-Indicator <kind>" for a status kind, else the parameters. With the launch path and
    // the kind it identifies an item when lists are compared.
    std::wstring ParamsOrIndicator() const;
    // Kind, launch path and parameters-or-indicator in one text: two items are the same entry
    // of a list when their keys are equal (a set of keys compares lists in one pass).
    std::wstring EntryKey() const;

    bool IsStatusKind() const { return ::IsStatusKind(Kind()); }
    bool IsListedKind() const { return ::IsListedKind(Kind()); }
    bool IsSetupItem() const { return File() == kSetupItemFile; }
    static bool IsSetupItem(const LauncherItem* item) { return item && item->IsSetupItem(); }
    // 173 "Options" for the setup item, else the kind's type name id.
    unsigned TypeNameId() const;
    std::wstring TypeName() const;

    // Icons of the item drawing: the cached pair (made for `iconGroup`, possibly borrowed from
    // the applet list) and the pair this item created, which it destroys.
    int iconGroup = 0;
    HICON largeIcon = nullptr;
    HICON smallIcon = nullptr;
    HICON ownSmallIcon = nullptr;
    HICON ownLargeIcon = nullptr;
    // The store's SharedIconGeneration when the cached pair was taken from its shared icons.
    unsigned sharedIconGeneration = 0;

    // Indicators (indicators.cpp). A reading is cached for 2000 ms while both halves are
    // known; kinds that leave the aux unknown are read on every call.
    struct Reading {
        int value = -1;
        int aux = -1;
    };
    Reading IndicatorValue();
    // Whether the item shows a value now; the unread and missed counts are read afresh.
    bool ShowsValue() const;
    // The text drawn on the item and the value that goes with it (the volume for the sound
    // kinds); empty when the item shows no value.
    std::wstring IndicatorText(int* value);
    // 1 for a battery item while charging, else -1.
    int ChargingState() const;
    // Whether the reading differs from the previous check; the first check never does.
    bool IndicatorChanged();

    // Workers of the item, stopped when it goes (storage monitor first, rotation last).
    RotationWorker rotationWorker;
    IndicatorWorker setWorker;   // switches a radio on request
    IndicatorWorker pollWorker;  // polls a radio's state
    RadioAccess radioAccess;
    std::unique_ptr<StorageMonitor> storageMonitor;  // made by the first storage reading

    // The indicator reading cache; -1 / 0 mean none.
    struct IndicatorCache {
        int lastValue = -1;
        int lastAux = -1;
        int lastState = -1;
        DWORD valueTime = 0;
        int value = -1;
        int aux = -1;
    } indicator;

private:
    // The title rule on `text`, without reading a pending slot first.
    void ApplyTitleRule(const std::wstring& text);
    void ReadPendingSlot();

    // Set only by ReadWhenAsked: the slot still to be read, the once of that reading, and the
    // settings key its items key is below.
    int pendingSlot_ = -1;
    std::unique_ptr<std::once_flag> readOnce_;
    SettingsKey* pendingSettings_ = nullptr;
    int kind_ = kKindUnset;
    bool selected_ = false;
    int appId_ = 0;
    DWORD appData_ = 0;
    unsigned titleStringId_ = 0;
    std::wstring file_;
    std::wstring params_;
    std::wstring title_;
    std::wstring displayTitle_;
    std::wstring icon_;
    ItemStore* store_ = nullptr;
};

// Appends items for the files of `folder` and its subfolders: mode 0 shortcuts (".lnk"),
// mode 5 documents, any other mode every file; each item's kind is the mode. A folder's
// files are preceded by a group row (kind 3) titled `groupTitle` when the list already holds
// an item and the title is not empty; subfolders are scanned with their own names as titles.
void ScanFolder(ItemStore* store, const std::wstring& folder, const std::wstring& groupTitle,
                ItemList& list, int mode);
