#pragma once
// The launcher's model: the item list that the rows show, its registry form under "default"
// of the launcher's settings key, the built-in and default lists, the applet list, the cache
// of images drawn from the image pack, and the launcher's two keys. Only the host's thread
// touches a store; workers reach items, never the list.
#include <windows.h>

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <unordered_set>

#include "alpha_blender.h"
#include "launcher_item.h"
#include "owners/raii.h"
#include "settings_key.h"
#include "stored_slots.h"

class ItemStore {
public:
    // `parent` is handed to Control Panel applet calls; the view's store has none.
    explicit ItemStore(HWND parent = nullptr);
    ~ItemStore();
    ItemStore(const ItemStore&) = delete;
    ItemStore& operator=(const ItemStore&) = delete;

    // The item list in display order; the store owns its items.
    ItemList& Items() { return items_; }
    // Kind-1 items of the installed applets, filled by the item picker; owned.
    ItemList& Applets() { return applets_; }
    // Images drawn from the image pack by name; the store deletes them.
    std::map<std::wstring, raii::UniqueBitmap>& Images() { return images_; }
    // The shell's icon kept under `key` (a file type or a file, as the item drawing keys
    // them): `load` makes it on the first call, and it is kept, a null one too, until the
    // store goes or more than kMostSharedIcons are kept: then they are all destroyed and
    // SharedIconGeneration moves on, so that items let go of the ones they hold. The item
    // picker's icon thread and its dialog may ask at the same time.
    static constexpr size_t kMostSharedIcons = 200;
    HICON SharedIcon(const std::wstring& key, const std::function<HICON()>& load);
    unsigned SharedIconGeneration() const { return sharedIconGeneration_; }
    AlphaBlender& Blender() { return blender_; }
    HWND ParentWindow() const { return parent_; }

    // HKCU\Software\MovarinLauncher\Launcher: "InstallFolder", "ProductName".
    SettingsKey& ProductKey() { return productKey_; }
    // HKCU\Software\Movarin\Launcher: the items key "default", "cfgid", the options.
    SettingsKey& Settings() { return settings_; }
    SettingsKey& CurrentKey() { return *currentKey_; }

    // Position of the current item; the merge save inserts behind it.
    int CurrentIndex() const { return currentIndex_; }
    void SetCurrentIndex(int index) { currentIndex_ = index; }

    // Subkey "default" of the settings key, for writing and created when missing; empty when
    // it cannot be. For reading it is never created: empty while it is missing, and then
    // `missing` (when given) is set.
    raii::UniqueHKey OpenItemsKey();
    raii::UniqueHKey OpenItemsKeyForReading(bool* missing = nullptr);

    // Fills `target` from the registry. Filter -1 takes every kind and empties `target` first;
    // another value appends only items of that kind. Listed items come back selected. A list
    // that stays empty gets the setup item. E_FAIL (and the setup item) when the items key
    // cannot be opened. Every stored item is read, however many; a "cnt" beyond the last slot
    // that exists reads up to that slot.
    // Loading the store's own list (Items()) also remembers "cfgid" as it was just before:
    // see StoredListMoved.
    HRESULT LoadItemList(ItemList& target, int kindFilter = -1);
    // While set, the store's own list (Items(), all kinds) is read item by item as its items
    // are asked for, so that a list of thousands costs only the items shown. Off by default:
    // the panel's rows ask every item for its kind at their first indicator check, which would
    // then read the whole list within one timer event.
    void SetReadOnDemand(bool onDemand) { readOnDemand_ = onDemand; }
    // Writes the list where it differs from what is stored and then raises "cfgid" by one; a
    // save that finds everything stored as it is writes nothing, "cfgid" included. A raise that
    // fails is kept for TakeChangeNotCounted, as for every save below. `full`:
    // the list replaces what is stored. Otherwise a merge of the item picker's candidates:
    // a stored item goes only when the user unticked the candidate that showed it, and
    // candidates the user ticked that are not stored yet go in behind the current index;
    // stored items that no candidate showed, and what another program stored meanwhile, stay.
    // E_FAIL and nothing written when the items key cannot be opened.
    // `wrote`, when given, is set when anything was written.
    HRESULT SaveItemList(bool full, bool* wrote = nullptr);
    // Writes one item of the list under its index where it differs from what is stored:
    // E_INVALIDARG outside the list, E_POINTER for an empty slot, E_FAIL when the items key
    // cannot be opened. `wrote` as in LauncherItem::Save.
    HRESULT SaveItemAt(int index, bool* wrote = nullptr);
    // The slot of `itemsKey` that holds the item `held` (as it was read), wherever another
    // program may have moved it since: one holding every value of it, else one of the same
    // entry (EntryKey: another program changed its title or icon), the nearest to `start`
    // first; -1 when no slot holds it any more.
    int FindStoredSlot(HKEY itemsKey, const LauncherItem& held, int start);
    // The same among the first `count` slots.
    int FindStoredSlot(HKEY itemsKey, const LauncherItem& held, int start, int count);
    // How many items the stored list holds now.
    int StoredCount();

    // Saves of one command onto what is stored now, whoever stored it and whether or not "cfgid"
    // moved: the slots the command changes are read as they are and written value by value
    // where they differ, and "cfgid" is raised when anything was written. When the slots did
    // not hold what this store's list says, the list is out of step (StoredListMoved).
    // The item now at `to` has just come from `from` (the next or the previous position): its
    // slot and the neighbour's change places.
    HRESULT SaveMove(int from, int to);
    // `removed` has just been taken out of the list at `at`: the later slots move up by one and
    // "cnt" shrinks by one. `removedSlot`, when given, gets the slot it was stored in.
    HRESULT SaveRemoval(int at, const LauncherItem& removed, int* removedSlot = nullptr);

    // Whether another program may have saved since this store loaded its list or last saved:
    // "cfgid" is not what the store left it at, or a save of one command found the slots
    // holding other than the list (true when the list was never loaded).
    bool StoredListMoved();
    // Marks the list as out of step with what is stored: the next StoredListMoved is true.
    void ForgetStoredList();
    // Raises "cfgid" by one. When it still held what this store left it at, the store stays
    // in step; otherwise another program's save is still to be read (StoredListMoved).
    // S_OK, or the failed write or raise (the counter's lock held too long by another program),
    // which is also kept for TakeChangeNotCounted.
    HRESULT RaiseChangeCounter();
    // Why the last raise failed when a change stored since was not counted (the saves above
    // raise "cfgid" themselves and answer only what they stored); ERROR_SUCCESS when every
    // change was counted. Taking it forgets it: whoever ran the save tells the user.
    LONG TakeChangeNotCounted();

    // Appends the built-in items: the indicators group row, then the system actions and
    // indicators.
    void BuiltInItems(ItemList& target);
    // Appends the launcher entry, the setup item and the shortcuts of the Start Menu tree.
    // Answers 1 when the list is still empty, else 0.
    int DefaultItems(ItemList& target);

    // The product's version: "MovarinLauncherVersion.bin" of the install folder, read on the
    // first call that finds it and kept from then on; an empty text is read again next time.
    std::wstring VersionText();

    // True for a list the user has put nothing into: no items, or one slot that is empty or
    // holds the setup item. Only such a list may be replaced by the default list.
    static bool HoldsNoUserItems(const ItemList& list);
    // The same question about the stored list.
    bool StoredListHoldsNoUserItems();

    // The entry keys (LauncherItem::EntryKey) of the stored items that the picker's candidates
    // were ticked by when shown. The merge takes a candidate's tick as the user's choice only
    // where it differs from this: a stored item that is not among them was stored by another
    // program since and stays whatever its candidate shows. Without the set every candidate
    // that matches a stored item counts as shown ticked, and every other as shown unticked.
    void SetEntriesShown(std::unordered_set<std::wstring> entries) {
        entriesShown_ = std::move(entries);
        entriesKnown_ = true;
    }

private:
    HRESULT MergeSave(HKEY itemsKey, bool* wrote);
    // Whether item `index` of the list holds the values of a slot as stored.
    bool HoldsAsStored(int index, const SlotValues& values) const;

    // Destroyed last: the library and image packs outlive every item that draws with them.
    AlphaBlender blender_;
    SettingsKey productKey_;
    SettingsKey settings_;
    SettingsKey* currentKey_;
    HWND parent_;
    int currentIndex_ = 0;
    bool readOnDemand_ = false;
    // "cfgid" as this store last read or wrote it with its list in step; none before a load.
    bool counterKnown_ = false;
    DWORD knownCounter_ = 0;
    // The failure of the last raise, while a stored change is not counted.
    LONG notCounted_ = ERROR_SUCCESS;
    // SetEntriesShown's set, once given.
    bool entriesKnown_ = false;
    std::unordered_set<std::wstring> entriesShown_;
    std::map<std::wstring, raii::UniqueBitmap> images_;
    raii::CriticalSection sharedIconsLock_;
    std::map<std::wstring, raii::UniqueIcon> sharedIcons_;
    std::atomic<unsigned> sharedIconGeneration_{1};
    ItemList applets_;
    ItemList items_;
    std::wstring versionText_;
};
