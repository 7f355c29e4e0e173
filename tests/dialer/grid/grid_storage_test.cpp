// The grid's list in the registry: a first load, stored counts that are no counts, saves
// around the details list's row breaks, and reloads when another process saved.
#include "dialer_fixture.h"
#include "registry_sandbox.h"
#include "speed_dial_row.h"
#include "stored_list.h"

namespace {

// Entry names in list order, compared whole against the expected vectors.
std::vector<std::wstring> Names(SpeedDialGrid& grid) {
    std::vector<std::wstring> names;
    for (int i = 0; i < grid.EntryCount(); ++i) names.push_back(grid.EntryAt(i)->GetName());
    return names;
}

class GridStorageTest : public DialerTest {
protected:
    // A grid over an emptied key: a grid keeps its key open, so it goes first.
    void FreshGrid() {
        // The grid is released before its key is deleted, and a new grid is only made after the
        // key is gone.
        grid_.reset();
        testreg::DeleteTree(HKEY_CURRENT_USER, kSettingsPath);
        grid_ = std::make_unique<SpeedDialGrid>();
    }
};

// Loading an empty key creates a single Options entry with contact id 0. IsEmpty still reports
// true, and Load writes ContactNumber 1 and cfgid 1 back to the registry.
TEST_F(GridStorageTest, AFreshKeyLoadsTheOptionsEntryAndStoresIt) {
    grid_->Load();
    ASSERT_EQ(1, grid_->EntryCount());
    EXPECT_EQ(L"Options", grid_->EntryAt(0)->GetName());
    EXPECT_EQ(0u, grid_->EntryAt(0)->GetContactId());
    EXPECT_TRUE(grid_->IsEmpty());
    EXPECT_EQ(1u, Option(L"ContactNumber"));
    EXPECT_EQ(1u, Option(L"cfgid"));
    EXPECT_EQ(0, grid_->GetCurrent());
}

TEST_F(GridStorageTest, AStoredCountThatIsNoCountTakesTheEntriesThatAreThere) {
    struct Case {
        const char* name;
        DWORD count;
        int stored;
        std::vector<std::wstring> loaded;
    } cases[] = {
        {"the list as saved", 3, 3, {L"Contact 1", L"Contact 2", L"Contact 3"}},
        // Before: the load ran four thousand million times and never returned.
        {"all bits set", 0xFFFFFFFF, 3, {L"Contact 1", L"Contact 2", L"Contact 3"}},
        {"all bits set over an empty key", 0xFFFFFFFF, 0, {L"Options"}},
        {"just past the limit", 1001, 2, {L"Contact 1", L"Contact 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshGrid();
        // Two things are stored: the given number of entries and a separate ContactNumber value.
        // The load takes as many entries as are there, for example 2 when the count says 1001.
        StoreList(NumberedContacts(c.stored), c.count);
        grid_->Load();
        EXPECT_EQ(c.loaded, Names(*grid_));
        // A list that was there is not written over.
        if (c.stored > 0) {
            EXPECT_EQ(c.count, Option(L"ContactNumber"));
        }
    }
}

TEST_F(GridStorageTest, SavingTheDetailsListLeavesItsRowBreaksOut) {
    StoreList(NumberedContacts(5));
    SetOption(L"Lines", 2);
    grid_->Load();
    grid_->InsertRowBreaks();
    ASSERT_EQ(7, grid_->EntryCount());  // a break after each of the two rows

    // The two inserted breaks are not stored. Save writes 5 names and ContactNumber 5, and the
    // contact ids run 101 to 105, in the list's order.
    grid_->Save();
    EXPECT_EQ(5u, Option(L"ContactNumber"));
    const std::vector<std::wstring> expected = {L"Contact 1", L"Contact 2", L"Contact 3",
                                                L"Contact 4", L"Contact 5"};
    EXPECT_EQ(expected, StoredNames());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(DWORD(101 + i), Option((L"ContactID_" + std::to_wstring(i)).c_str()));
    grid_->Load();
    EXPECT_EQ(expected, Names(*grid_));
}

TEST_F(GridStorageTest, ASaveRaisesTheCounterWithoutASelfReload) {
    StoreList(NumberedContacts(2));
    SetOption(L"cfgid", 41);
    grid_->Load();
    grid_->Save();
    // A save with nothing changed leaves cfgid at 41. After the title change it becomes 42, and
    // ReloadIfChanged returns 0 because the grid itself raised the counter.
    EXPECT_EQ(41u, Option(L"cfgid")) << "nothing changed, nothing written";
    grid_->EntryAt(1)->SetTitle(L"Second");
    grid_->Save();
    EXPECT_EQ(42u, Option(L"cfgid"));
    EXPECT_EQ(0, grid_->ReloadIfChanged());
}

TEST_F(GridStorageTest, AnotherProcessesSaveIsLoadedOnTheNextTick) {
    StoreList(NumberedContacts(2));
    grid_->Load();
    EXPECT_EQ(0, grid_->ReloadIfChanged());

    StoreList({{7, L"Zed", L"1", L""}});
    // Another list stored with a raised counter makes the next ReloadIfChanged return 1 and load
    // it. The call after that returns 0.
    RaiseStoredChangeCounter();
    EXPECT_EQ(1, grid_->ReloadIfChanged());
    EXPECT_EQ(std::vector<std::wstring>{L"Zed"}, Names(*grid_));
    EXPECT_EQ(0, grid_->ReloadIfChanged());
}

TEST_F(GridStorageTest, AReloadWaitsWhileADialogIsOpenOnTheGrid) {
    StoreList(NumberedContacts(2));
    grid_->Load();
    ContactEntry* inUse = grid_->EntryAt(1);
    StoreList({{7, L"Zed", L"1", L""}});
    RaiseStoredChangeCounter();
    {
        // While any DialogScope is open, ReloadIfChanged returns 1 but keeps the old entries. The
        // pointer to the second entry stays valid and keeps its name.
        SpeedDialGrid::DialogScope outer(*grid_);
        {
            SpeedDialGrid::DialogScope inner(*grid_);
            EXPECT_EQ(1, grid_->ReloadIfChanged());  // a repaint, nothing deleted
        }
        EXPECT_EQ(1, grid_->ReloadIfChanged());
        EXPECT_EQ(inUse, grid_->EntryAt(1));
        EXPECT_EQ(L"Contact 2", inUse->GetName());
    }
    // Once the outer scope has closed, the waiting reload replaces the list. The call after that
    // returns 0.
    EXPECT_EQ(1, grid_->ReloadIfChanged());
    EXPECT_EQ(std::vector<std::wstring>{L"Zed"}, Names(*grid_));
    EXPECT_EQ(0, grid_->ReloadIfChanged());
}

}  // namespace
