// The item store: loading, full and merge saves with the change counter "cfgid", the
// built-in and default lists, and when a list may be replaced by the default list.
#include "item_store.h"

#include <gtest/gtest.h>

#include "registry_sandbox.h"
#include "translation.h"

namespace {

// Two registry keys matter to these tests: the settings key holds the change counter "cfgid", and
// the items key holds the count "cnt" plus one numbered subkey per item, each with a "file" value.
constexpr wchar_t kSettingsPath[] = L"Software\\Movarin\\Launcher";
constexpr wchar_t kItemsPath[] = L"Software\\Movarin\\Launcher\\default";

class ItemStoreTest : public testing::Test {
protected:
    // Both trees are deleted so every test starts with no stored list and a change counter of 0;
    // the cached language is cleared so titles such as "Movarin Launcher Options" are looked up
    // afresh rather than carried over from an earlier test.
    void SetUp() override {
        testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\Movarin");
        testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\MovarinLauncher");
        ClearCachedLanguage();
    }

    // Items are created selected by default, because full saves, merge saves and the "listed kinds
    // load selected" checks all act on the selection.
    static std::unique_ptr<LauncherItem> Program(ItemStore& store, const wchar_t* file,
                                                 bool selected = true) {
        auto item = std::make_unique<LauncherItem>(kKindProgram, file, file, L"", L"", &store);
        item->SetSelected(selected);
        return item;
    }
    static std::unique_ptr<LauncherItem> Make(ItemStore& store, int kind, const wchar_t* file,
                                              bool selected = true) {
        auto item = std::make_unique<LauncherItem>(kind, file, file, L"", L"", &store);
        item->SetSelected(selected);
        return item;
    }

    // Writes a list through a store of its own, as the view would.
    static void Store(std::initializer_list<std::pair<int, const wchar_t*>> items) {
        // A separate writer store puts the list in the registry while the store under test starts
        // with nothing in memory; true asks for a full save.
        ItemStore writer;
        for (const auto& [kind, file] : items) writer.Items().push_back(Make(writer, kind, file));
        ASSERT_EQ(S_OK, writer.SaveItemList(true));
    }

    // The stored list as files, in order.
    static std::vector<std::wstring> StoredFiles() {
        // Only subkeys below "cnt" are read, so subkeys left over from a longer earlier save stay
        // out of the result, as the load does.
        std::vector<std::wstring> files;
        const DWORD count = testreg::ReadDword(HKEY_CURRENT_USER, kItemsPath, L"cnt", 0);
        for (DWORD i = 0; i < count; ++i)
            files.push_back(testreg::ReadString(
                HKEY_CURRENT_USER, (std::wstring(kItemsPath) + L"\\" + std::to_wstring(i)).c_str(),
                L"file"));
        return files;
    }

    static DWORD ChangeCounter() {
        return testreg::ReadDword(HKEY_CURRENT_USER, kSettingsPath, L"cfgid", 0);
    }
};

using Files = std::vector<std::wstring>;

TEST_F(ItemStoreTest, AMissingOrEmptyListLoadsAsTheSetupItemAlone) {
    // Both empty cases must behave alike: no items key at all, and an items key whose "cnt" is 0.
    for (bool withKey : {false, true}) {
        SCOPED_TRACE(withKey ? "cnt 0" : "no items key");
        if (withKey) testreg::WriteDword(HKEY_CURRENT_USER, kItemsPath, L"cnt", 0);
        ItemStore store;
        ItemList list;
        // A stale item is placed in the list first; the single item afterwards shows that an
        // unfiltered load replaces the list's contents rather than appending to them.
        list.push_back(Program(store, L"\\stale.exe"));
        EXPECT_EQ(S_OK, store.LoadItemList(list));
        ASSERT_EQ(1u, list.size());
        EXPECT_TRUE(list[0]->IsSetupItem());
        EXPECT_EQ(L"Movarin Launcher Options", list[0]->Title());
        EXPECT_TRUE(list[0]->Selected());
        EXPECT_TRUE(ItemStore::HoldsNoUserItems(list));
    }
}

TEST_F(ItemStoreTest, FullSaveAndLoadKeepTheOrder) {
    ItemStore store;
    store.Items().push_back(Program(store, L"\\a.exe"));
    store.Items().push_back(Make(store, kKindBattery, L"MovarinBattery"));
    store.Items().push_back(Make(store, kKindFolderGroup, L"\\Games"));
    ASSERT_EQ(S_OK, store.SaveItemList(true));
    EXPECT_EQ((Files{L"\\a.exe", L"MovarinBattery", L"\\Games"}), StoredFiles());

    // Subkeys at or above "cnt" are left from earlier saves and ignored.
    store.Items().pop_back();
    // The second save writes a "cnt" of 2 but leaves subkey "2" from the first save in place,
    // which the following load must ignore.
    ASSERT_EQ(S_OK, store.SaveItemList(true));
    EXPECT_TRUE(testreg::KeyExists(HKEY_CURRENT_USER, (std::wstring(kItemsPath) + L"\\2").c_str()));

    ItemList loaded;
    ASSERT_EQ(S_OK, store.LoadItemList(loaded));
    ASSERT_EQ(2u, loaded.size());
    EXPECT_EQ(L"\\a.exe", loaded[0]->File());
    EXPECT_EQ(kKindBattery, loaded[1]->Kind());
    EXPECT_TRUE(loaded[0]->Selected() && loaded[1]->Selected()) << "listed kinds load selected";
    // Loaded items point back to the store that loaded them.
    EXPECT_EQ(&store, loaded[0]->Store());
}

// An imported settings file may claim any count; the load reads what was stored instead of
// creating billions of empty item keys.
TEST_F(ItemStoreTest, AStoredCountBeyondTheStoredItemsReadsWhatIsThere) {
    Store({{kKindProgram, L"\\a.exe"}, {kKindBattery, L"MovarinBattery"}});
    // One of the counts tried is the largest DWORD; with only two items stored, the load must stop
    // at the items actually present.
    for (DWORD count : {DWORD(0xFFFFFFFF), DWORD(1001)}) {
        SCOPED_TRACE(count);
        testreg::WriteDword(HKEY_CURRENT_USER, kItemsPath, L"cnt", count);
        ItemStore store;
        ItemList loaded;
        const DWORD start = GetTickCount();
        ASSERT_EQ(S_OK, store.LoadItemList(loaded));
        // The unsigned difference of two tick counts stays correct across a wraparound; the
        // 30-second bound catches a load that walks every index up to the stored count.
        EXPECT_LT(GetTickCount() - start, 30000u);
        ASSERT_EQ(2u, loaded.size());
        EXPECT_EQ(L"\\a.exe", loaded[0]->File());
        EXPECT_EQ(kKindBattery, loaded[1]->Kind());
        // Reading must create no keys: subkey "2" still does not exist after the load.
        EXPECT_FALSE(testreg::KeyExists(HKEY_CURRENT_USER,
                                        (std::wstring(kItemsPath) + L"\\2").c_str()));
    }
}

// No limit drops items: a list of 1200 saved in full loads whole, in order.
TEST_F(ItemStoreTest, ALongListLoadsWhole) {
    constexpr int kCount = 1200;
    {
        ItemStore store;
        for (int i = 0; i < kCount; ++i)
            store.Items().push_back(Program(store, (L"\\" + std::to_wstring(i) + L".exe").c_str()));
        ASSERT_EQ(S_OK, store.SaveItemList(true));
    }
    ItemStore store;
    ItemList loaded;
    ASSERT_EQ(S_OK, store.LoadItemList(loaded));
    ASSERT_EQ(size_t(kCount), loaded.size());
    EXPECT_EQ(L"\\1199.exe", loaded.back()->File());
}

TEST_F(ItemStoreTest, KindFilterAppends) {
    Store({{kKindProgram, L"\\a.exe"}, {kKindBattery, L"MovarinBattery"}, {kKindProgram, L"\\b.exe"}});
    ItemStore store;
    ItemList list;
    list.push_back(Program(store, L"\\kept.exe"));
    // With a kind filter the load keeps what the list already holds and appends only the stored
    // programs, in stored order; the battery between them is skipped.
    ASSERT_EQ(S_OK, store.LoadItemList(list, kKindProgram));
    ASSERT_EQ(3u, list.size());
    EXPECT_EQ(L"\\kept.exe", list[0]->File());
    EXPECT_EQ(L"\\a.exe", list[1]->File());
    EXPECT_EQ(L"\\b.exe", list[2]->File());
}

// A save raises "cfgid" by one when it wrote anything, and a save that finds everything stored
// as it is writes nothing, the counter included.
TEST_F(ItemStoreTest, ASaveRaisesTheChangeCounterByOneOnlyWhenItWrote) {
    ItemStore store;
    EXPECT_EQ(0u, ChangeCounter());
    // An empty list still writes a new "cnt" of 0, so the counter goes from 0 to 1.
    ASSERT_EQ(S_OK, store.SaveItemList(true));  // the count of an empty list is new
    EXPECT_EQ(1u, ChangeCounter());
    ASSERT_EQ(S_OK, store.SaveItemList(true));  // nothing changed
    EXPECT_EQ(1u, ChangeCounter());
    // False selects the merge save; with no candidates nothing is picked and nothing changes.
    ASSERT_EQ(S_OK, store.SaveItemList(false));  // nothing picked, nothing stored
    EXPECT_EQ(1u, ChangeCounter());
    // Setting the counter to 41 shows that a save adds one to whatever is stored, giving 42,
    // rather than keeping a count of its own.
    testreg::WriteDword(HKEY_CURRENT_USER, kSettingsPath, L"cfgid", 41);
    store.Items().push_back(Program(store, L"\\a.exe"));
    ASSERT_EQ(S_OK, store.SaveItemList(true));
    EXPECT_EQ(42u, ChangeCounter());
    ASSERT_EQ(S_OK, store.SaveItemList(true));
    EXPECT_EQ(42u, ChangeCounter());
    // One value of one item, the count as it was: the item's own write says that it wrote.
    store.Items()[0]->SetTitle(L"Renamed");
    // Here only the title changes and the count stays the same, so the optional out-parameter
    // reports the item's own write, and the counter goes from 42 to 43.
    bool wrote = false;
    ASSERT_EQ(S_OK, store.SaveItemList(true, &wrote));
    EXPECT_TRUE(wrote);
    EXPECT_EQ(43u, ChangeCounter());
}

TEST_F(ItemStoreTest, MergeSave) {
    struct Row {
        const char* what;
        Files stored;
        // Candidates: file, selected. Files starting with "Movarin" are battery items.
        std::vector<std::pair<const wchar_t*, bool>> candidates;
        int currentIndex;
        Files result;
        int currentAfter;
    } rows[] = {
        {"new selections go behind the current item, one after another",
         {L"\\a", L"\\b", L"\\c"},
         {{L"\\a", true}, {L"\\b", true}, {L"\\c", true}, {L"\\x", true}, {L"\\y", true}},
         0, {L"\\a", L"\\x", L"\\y", L"\\b", L"\\c"}, 2},
        {"with the current item last a new item goes to the front",
         {L"\\a", L"\\b", L"\\c"},
         {{L"\\a", true}, {L"\\b", true}, {L"\\c", true}, {L"\\x", true}},
         2, {L"\\x", L"\\a", L"\\b", L"\\c"}, 0},
        // The picker never showed "\\c": the user chose nothing about it.
        {"unticked stored items go, ones no candidate shows stay",
         {L"\\a", L"\\b", L"\\c"},
         {{L"\\a", true}, {L"\\b", false}},
         0, {L"\\a", L"\\c"}, 0},
        {"unticked new candidates are not added",
         {L"\\a"},
         {{L"\\a", true}, {L"\\x", false}},
         0, {L"\\a"}, 0},
        {"two stored batteries both match one ticked battery; no copy is added",
         {L"MovarinBattery", L"\\a", L"MovarinBattery"},
         {{L"MovarinBattery", true}, {L"\\a", true}},
         0, {L"MovarinBattery", L"\\a", L"MovarinBattery"}, 0},
        {"into an empty list",
         {},
         {{L"\\x", true}},
         5, {L"\\x"}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row starts from an empty registry so the rows cannot affect one another.
        testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\Movarin");
        {
            ItemStore writer;
            for (const std::wstring& file : row.stored) {
                // The rows list only files, so the kind comes from the prefix: names starting with
                // "Movarin" are battery items and everything else is a program.
                const int kind = file.rfind(L"Movarin", 0) == 0 ? kKindBattery : kKindProgram;
                writer.Items().push_back(Make(writer, kind, file.c_str()));
            }
            ASSERT_EQ(S_OK, writer.SaveItemList(true));
        }
        // The counter is read after the writer's full save, so the comparison below counts only
        // the merge.
        const DWORD counter = ChangeCounter();
        ItemStore picker;
        for (const auto& [file, selected] : row.candidates) {
            const int kind = std::wstring(file).rfind(L"Movarin", 0) == 0 ? kKindBattery : kKindProgram;
            picker.Items().push_back(Make(picker, kind, file, selected));
        }
        picker.SetCurrentIndex(row.currentIndex);
        // The merge takes the picker's ticked and unticked candidates, together with its current
        // index, against the stored list.
        ASSERT_EQ(S_OK, picker.SaveItemList(false));
        EXPECT_EQ(row.result, StoredFiles());
        EXPECT_EQ(row.currentAfter, picker.CurrentIndex());
        // A merge that leaves the list as it was stored writes nothing.
        EXPECT_EQ(counter + (row.result == row.stored ? 0 : 1), ChangeCounter());
    }
}

// A stored folder or launcher entry (the default list holds the Start Menu's folders) stays
// while its row stays ticked and goes when the user unticks it, as every other item does.
TEST_F(ItemStoreTest, MergeSaveKeepsStoredItemsOfUnlistedKindsUntilUnticked) {
    // The folder and launcher entry are the only stored items of their kinds; the merge keeps the
    // ticked folder and drops the unticked launcher entry.
    Store({{kKindProgram, L"\\a"}, {kKindFolderGroup, L"\\Games"}, {kKindLauncherEntry, L"Movarin Launcher"}});
    ItemStore picker;
    picker.Items().push_back(Program(picker, L"\\a"));
    picker.Items().push_back(Make(picker, kKindFolderGroup, L"\\Games"));
    picker.Items().push_back(Make(picker, kKindLauncherEntry, L"Movarin Launcher", false));
    ASSERT_EQ(S_OK, picker.SaveItemList(false));
    EXPECT_EQ((Files{L"\\a", L"\\Games"}), StoredFiles());
}

TEST_F(ItemStoreTest, SaveItemAtWritesOneItem) {
    ItemStore store;
    store.Items().push_back(Program(store, L"\\a.exe"));
    // The null slot lets one test cover both failure codes: an index outside 0..size-1 gives
    // E_INVALIDARG, and a null item at a valid index gives E_POINTER.
    store.Items().push_back(nullptr);
    EXPECT_EQ(E_INVALIDARG, store.SaveItemAt(-1));
    EXPECT_EQ(E_INVALIDARG, store.SaveItemAt(2));
    EXPECT_EQ(E_POINTER, store.SaveItemAt(1));
    EXPECT_EQ(S_OK, store.SaveItemAt(0));
    EXPECT_EQ(L"\\a.exe", testreg::ReadString(HKEY_CURRENT_USER,
                                              (std::wstring(kItemsPath) + L"\\0").c_str(), L"file"));
    // Saving one item writes only that item's subkey; index 1 is never touched.
    EXPECT_FALSE(testreg::KeyExists(HKEY_CURRENT_USER, (std::wstring(kItemsPath) + L"\\1").c_str()));
}

TEST_F(ItemStoreTest, BuiltInItems) {
    ItemStore store;
    ItemList list;
    store.BuiltInItems(list);
    // The built-in list has 19 entries, of which the rows spot-check eight; each checked entry has
    // an empty icon and empty parameters.
    ASSERT_EQ(19u, list.size());
    struct Row {
        size_t index;
        int kind;
        const wchar_t* file;
        const wchar_t* title;
    } rows[] = {
        {0, kKindIndicatorsGroup, L"MovarinIndicators", L"Indicators"},
        {1, kKindRingMode, L"MovarinSound", L"Ring/Vibro/Off"},
        {2, kKindBluetooth, L"MovarinBluetooth", L"Bluetooth"},
        {4, kKindGsm, L"MovarinGSM", L"GSM"},
        {8, kKindBattery, L"MovarinBattery", L"Battery"},
        {14, kKindRotate90, L"MovarinScreenRotate90", L"Portrait/Landscape mode (to the left)"},
        {16, kKindRotate270, L"MovarinScreenRotate270", L"Portrait/Landscape mode (to the right)"},
        {18, kKindPowerOff, L"MovarinOff", L"Turn off device"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(row.kind, list[row.index]->Kind());
        EXPECT_EQ(row.file, list[row.index]->File());
        EXPECT_EQ(row.title, list[row.index]->Title());
        EXPECT_EQ(L"", list[row.index]->Icon());
        EXPECT_EQ(L"", list[row.index]->Params());
    }
}

TEST_F(ItemStoreTest, DefaultItemsStartWithTheLauncherAndItsSetup) {
    ItemStore store;
    ItemList list;
    // The default list begins with the launcher entry and then the setup item, and is followed by
    // Start Menu shortcuts (".lnk" files) or folder groups.
    EXPECT_EQ(0, store.DefaultItems(list));
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(kKindLauncherEntry, list[0]->Kind());
    EXPECT_EQ(L"Movarin Launcher", list[0]->File());
    EXPECT_EQ(L"Movarin Launcher", list[0]->Title());
    EXPECT_TRUE(list[1]->IsSetupItem());
    for (size_t i = 2; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        // Folder groups are skipped here because they carry a folder path rather than a shortcut
        // file.
        if (list[i]->Kind() == kKindFolderGroup) continue;  // a Start Menu subfolder
        EXPECT_NE(std::wstring::npos, list[i]->File().find(L".lnk"));
    }
}

// The default list may only replace a list the user has put nothing into. A single item of
// the user's own is a real list, not an empty one.
TEST_F(ItemStoreTest, OnlyAListWithoutUserItemsMayTakeTheDefaults) {
    struct Row {
        const char* what;
        std::vector<std::pair<int, const wchar_t*>> stored;
        bool noUserItems;
    } rows[] = {
        {"nothing stored", {}, true},
        {"only the setup item", {{kKindProgram, kSetupItemFile}}, true},
        {"one program of the user's", {{kKindProgram, L"\\Windows\\calc.exe"}}, false},
        {"one indicator of the user's", {{kKindBattery, L"MovarinBattery"}}, false},
        {"two items", {{kKindProgram, kSetupItemFile}, {kKindProgram, L"\\a.exe"}}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\Movarin");
        // A row with nothing stored writes nothing at all, so that case reads a missing items key
        // rather than a "cnt" of 0.
        if (!row.stored.empty()) {
            ItemStore writer;
            for (const auto& [kind, file] : row.stored) writer.Items().push_back(Make(writer, kind, file));
            ASSERT_EQ(S_OK, writer.SaveItemList(true));
        }
        // A fresh store answers from the registry alone, with nothing in memory.
        ItemStore store;
        EXPECT_EQ(row.noUserItems, store.StoredListHoldsNoUserItems());
    }
    // A null slot counts as no user item, so a list holding only nulls may still take the
    // defaults.
    ItemList nullSlot;
    nullSlot.push_back(nullptr);
    EXPECT_TRUE(ItemStore::HoldsNoUserItems(nullSlot));
}

}  // namespace
