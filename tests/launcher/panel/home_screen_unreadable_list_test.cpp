// The launcher panel of the home screen whose item list cannot be read: it shows as empty,
// and its items come as soon as the list can be read, without waiting for another save.
#include <windows.h>

#include "home_screen_fixture.h"

namespace {

using namespace homescreen;

class HomeScreenUnreadableListTest : public HomeScreenTest {
protected:
    // The list's key there but closed to the user: its options read as usual, the list not.
    void MakeListUnreadable() {
        testreg::DeleteTree(HKEY_CURRENT_USER, kSettingsPath);
        SetUpOptions();
        WriteItems(200, Files::kDocuments);
        ASSERT_TRUE(testreg::SetKeyReadable(HKEY_CURRENT_USER, kItemsPath, false));
    }
    static constexpr wchar_t kItemsPath[] = L"Software\\Movarin\\Launcher\\default";
    void SetUpOptions() {
        SetOption(L"Lines", 0);
        SetOption(L"row1-IconSize", 32);
        SetOption(L"row1-GapX", 8);
        SetOption(L"row1-GapY", 8);
    }
    int Height() {
        int height = 0;
        plugin_->GetHeight(&height);
        return height;
    }
};

TEST_F(HomeScreenUnreadableListTest, TheItemsComeOnceTheListCanBeRead) {
    MakeListUnreadable();
    MakePanel();
    Start();
    // Automatic rows: an empty list shows one row with the hint.
    EXPECT_EQ(kCell, Height());
    Tick(MovarinLauncherHome::kIdlePeriod);
    EXPECT_EQ(kCell, Height());

    // The list can be read again; nobody saved, so the change counter has not moved.
    ASSERT_TRUE(testreg::SetKeyReadable(HKEY_CURRENT_USER, kItemsPath, true));
    EXPECT_TRUE(Tick(MovarinLauncherHome::kIdlePeriod)) << "the panel asks to be repainted";
    // Rows as wide as the screen hold the items.
    EXPECT_GT(Height(), kCell);
}

// Showing the list reads it and writes nothing: a list never stored makes no key, and a slot
// missing from the stored list is not made either.
TEST_F(HomeScreenUnreadableListTest, ReadingTheListWritesNoKey) {
    const std::wstring items = std::wstring(kSettingsPath) + L"\\default";
    struct Case {
        const char* what;
        int stored;         // items stored, -1 for no list at all
        int missingSlot;    // a slot taken out of the stored list, or -1
    } cases[] = {{"no list stored", -1, -1}, {"slot 1 of 3 missing", 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testreg::DeleteTree(HKEY_CURRENT_USER, items.c_str());
        if (c.stored >= 0) WriteItems(c.stored, Files::kDocuments);
        const std::wstring missing = items + L"\\" + std::to_wstring(c.missingSlot);
        if (c.missingSlot >= 0) testreg::DeleteTree(HKEY_CURRENT_USER, missing.c_str());
        MakePanel();
        Start();
        Tick(MovarinLauncherHome::kIdlePeriod);
        Paint();
        if (c.stored < 0) {
            EXPECT_FALSE(testreg::KeyExists(HKEY_CURRENT_USER, items.c_str()));
        }
        if (c.missingSlot >= 0) {
            EXPECT_FALSE(testreg::KeyExists(HKEY_CURRENT_USER, missing.c_str()));
        }
        plugin_->SetSite(nullptr);
        plugin_ = {};
        home_ = {};
    }
}

// An uninstall and install while the home screen runs: another program deletes the whole
// settings key and makes it anew with another list and a counter of its own. The running panel
// reads the counter of the key as it is now, and shows the new list.
TEST_F(HomeScreenUnreadableListTest, AKeyMadeAnewByAnotherProgramIsFollowed) {
    SetUpOptions();
    WriteItems(20, Files::kDocuments);
    SetOption(L"cfgid", 7);
    MakePanel();
    Start();
    Tick(MovarinLauncherHome::kIdlePeriod);
    const int before = Height();
    ASSERT_GT(before, kCell);

    testreg::DeleteTree(HKEY_CURRENT_USER, kSettingsPath);
    SetUpOptions();
    WriteItems(3, Files::kDocuments);
    SetOption(L"cfgid", 1);
    Tick(MovarinLauncherHome::kIdlePeriod);
    EXPECT_EQ(kCell, Height()) << "three items take one row";
    // Its next save, as every save of the suite ends, reaches the panel too.
    WriteItems(20, Files::kDocuments);
    SetOption(L"cfgid", 2);
    EXPECT_TRUE(Tick(MovarinLauncherHome::kIdlePeriod)) << "the panel asks to be repainted";
    EXPECT_EQ(before, Height());
}

}  // namespace
