// Item kinds, the title rule, the registry form of one item, and the folder scan.
#include "launcher_item.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "item_store.h"
#include "registry_sandbox.h"
#include "translation.h"

namespace {

// Settings key whose LanguageID value the language test writes; SetUp deletes its parent tree
// before each test, so a value written here never reaches the next test.
constexpr wchar_t kSettingsPath[] = L"Software\\Movarin\\Launcher";
// Items are saved as numbered subkeys of this key, so index 3 lands in "...\default\3", which is
// the path the registry test reads back.
constexpr wchar_t kItemsPath[] = L"Software\\Movarin\\Launcher\\default";
// Its InstallFolder value sets the folder that the setup item and the indicator items launch from.
constexpr wchar_t kInstallPath[] = L"Software\\MovarinLauncher\\Launcher";

class LauncherItemTest : public testing::Test {
protected:
    // Both parent trees are deleted and the cached language is cleared, so a LanguageID or an item
    // left by one test cannot change titles or loads in another.
    void SetUp() override {
        testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\Movarin");
        testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\MovarinLauncher");
        ClearCachedLanguage();
    }

    // Opens or creates the items key with full access; the returned UniqueHKey owns the handle.
    raii::UniqueHKey ItemsKey() {
        HKEY key = nullptr;
        RegCreateKeyExW(HKEY_CURRENT_USER, kItemsPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &key, nullptr);
        return raii::UniqueHKey(key);
    }
};

// Each row pins the type-name string id, the status flag and the listed flag for one kind, with
// the ids compared as raw numbers. Kinds past the table, such as 36 and 1000, are status kinds
// that are never listed, while -1 shares their id 166 but neither flag.
TEST_F(LauncherItemTest, KindTable) {
    struct Row {
        int kind;
        unsigned typeNameId;
        bool status;
        bool listed;
    } rows[] = {
        {-1, 166, false, false},  // negative kinds are neither
        {0, 164, false, true},   {1, 162, false, true},  {2, 117, true, true},
        {3, 162, false, false},  {4, 162, false, false}, {5, 165, false, true},
        {6, 114, false, true},   {10, 163, false, true}, {12, 162, false, false},
        {14, 153, true, true},   {15, 116, false, false}, {18, 145, true, true},
        {19, 162, false, false}, {20, 162, false, false}, {21, 162, false, true},
        {22, 171, true, true},   {23, 170, true, true},  {30, 169, true, true},
        {33, 167, true, true},   {34, 186, true, true},  {35, 185, true, true},
        {36, 166, true, false},  // above the table: status, never listed
        {1000, 166, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        // No store is passed: the name id and both flags come from the kind alone.
        LauncherItem item(row.kind, L"x", L"t", L"", L"", nullptr);
        EXPECT_EQ(row.typeNameId, item.TypeNameId());
        EXPECT_EQ(row.status, item.IsStatusKind());
        EXPECT_EQ(row.listed, item.IsListedKind());
    }
}

// A program item whose file is kSetupItemFile is the setup item: its title comes from string id
// 112, and its type-name id becomes 173 instead of the program kind's 164.
TEST_F(LauncherItemTest, TypeNamesAndTheSetupItem) {
    ItemStore store;
    LauncherItem setup(kKindProgram, kSetupItemFile, 112u, L"", L"", &store);
    EXPECT_TRUE(setup.IsSetupItem());
    EXPECT_EQ(L"Movarin Launcher Options", setup.Title());
    EXPECT_EQ(112u, setup.TitleStringId());
    EXPECT_EQ(173u, setup.TypeNameId());
    EXPECT_EQ(L"Options", setup.TypeName());

    // With a store, kind 77 has no name and reads "Unknown"; without a store, the web-site kind
    // still gets its English name.
    LauncherItem unknown(77, L"x", L"t", L"", L"", &store);
    EXPECT_EQ(L"Unknown", unknown.TypeName());
    LauncherItem storeless(kKindWebSite, L"x", L"t", L"", L"", nullptr);
    EXPECT_EQ(L"WEB site", storeless.TypeName());

    // The setup-file match is case-sensitive, so "MLSetup" is an ordinary program. The static
    // overload treats a null item as not the setup item.
    LauncherItem caseDiffers(kKindProgram, L"MLSetup", L"t", L"", L"", &store);
    EXPECT_FALSE(caseDiffers.IsSetupItem());
    EXPECT_FALSE(LauncherItem::IsSetupItem(nullptr));
}

TEST_F(LauncherItemTest, TitlesAndTypeNamesFollowTheLauncherLanguage) {
    // The language is written before the store is made. SetUp cleared the cached language, so the
    // store reads this value fresh and picks titles and type names in that language.
    testreg::WriteDword(HKEY_CURRENT_USER, kSettingsPath, L"LanguageID", 1049);
    ItemStore store;
    const std::wstring battery = L"\u0411\u0430\u0442\u0430\u0440\u0435\u044f";
    LauncherItem item(kKindBattery, L"MovarinBattery", 117u, L"", L"", &store);
    EXPECT_EQ(battery, item.Title());
    EXPECT_EQ(battery, item.TypeName());
    // The setup item's type name follows the language, but its title has no entry in that language
    // and falls back to the English text.
    LauncherItem setup(kKindProgram, kSetupItemFile, 112u, L"", L"", &store);
    EXPECT_EQ(L"\u041e\u043f\u0446\u0438\u0438", setup.TypeName());
    EXPECT_EQ(L"Movarin Launcher Options", setup.Title()) << "no entry: the English text";
    // Without a store the type name is the plain string resource.
    LauncherItem storeless(kKindBattery, L"MovarinBattery", L"t", L"", L"", nullptr);
    EXPECT_EQ(L"Battery", storeless.TypeName());
}

// Traced through the rows: for kinds 0 and 6 the title is the text between the last dot and the
// backslash before it. "\Program Files\my.app\run" gives "my", a text with no dot is kept whole,
// and ".profile" gives "". Kinds 5 and 10 keep their text. A text ending in lowercase "icon.lnk"
// keeps its text and turns the kind into 4.
TEST_F(LauncherItemTest, TitleRule) {
    struct Row {
        int kind;
        const wchar_t* text;
        const wchar_t* title;
        int kindAfter;
    } rows[] = {
        {0, L"\\Windows\\Start Menu\\Programs\\Calc.lnk", L"Calc", 0},
        {0, L"Notes.txt", L"Notes", 0},
        {0, L"Game.lnk", L"Game", 0},
        {10, L"Game.lnk", L"Game.lnk", 10},  // a web site keeps its text
        {5, L"Report.doc", L"Report.doc", 5},
        {6, L"\\My Documents\\Plan.pdf", L"Plan", 6},
        // The last dot lies in the folder name: the title is cut there.
        {0, L"\\Program Files\\my.app\\run", L"my", 0},
        {0, L"\\Program Files\\run", L"\\Program Files\\run", 0},  // no dot keeps the folders
        {0, L".profile", L"", 0},
        {0, L"\\Windows\\Start Menu\\icon.lnk", L"\\Windows\\Start Menu\\icon.lnk", 4},
        {10, L"http://host/icon.lnk", L"http://host/icon.lnk", 4},
        {0, L"\\Windows\\Icon.lnk", L"Icon", 0},  // the match is case-sensitive
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.kind << " " << testing::PrintToString(std::wstring(row.text)));
        LauncherItem item(row.kind, L"f", row.text, L"", L"", nullptr);
        EXPECT_EQ(row.title, item.Title());
        EXPECT_EQ(row.kindAfter, item.Kind());
        // Calling SetTitle on an already built item gives the same title as the constructor, so
        // both paths share one rule.
        item.SetTitle(row.text);  // the setter applies the same rule
        EXPECT_EQ(row.title, item.Title());
    }
}

// Save writes one item as subkey "3". The kind, appid and appdata are stored as little-endian
// REG_DWORD values, so 0xCAFE is stored as the bytes FE CA 00 00; file, title, icon and params are
// stored as REG_SZ.
TEST_F(LauncherItemTest, RegistryFormOfOneItem) {
    raii::UniqueHKey items = ItemsKey();
    LauncherItem item(kKindApplet, L"cplmain.cpl", L"Sounds", L"", L"-x", nullptr);
    item.SetAppId(7);
    item.SetAppData(0xCAFE);
    item.SetSelected(true);
    ASSERT_EQ(S_OK, item.Save(items.get(), 3));

    const std::wstring sub = std::wstring(kItemsPath) + L"\\3";
    // An empty expected byte list means only the value type is compared; those strings are
    // compared as text after the loop.
    struct Value {
        const wchar_t* name;
        DWORD type;
        std::vector<BYTE> bytes;
    } values[] = {
        {L"type", REG_DWORD, {1, 0, 0, 0}},
        {L"file", REG_SZ, {}},
        {L"title", REG_SZ, {}},
        {L"icon", REG_SZ, {0, 0}},  // an empty string is one NUL character
        {L"params", REG_SZ, {}},
        {L"appid", REG_DWORD, {7, 0, 0, 0}},
        {L"appdata", REG_DWORD, {0xFE, 0xCA, 0, 0}},
    };
    for (const Value& v : values) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(v.name)));
        DWORD type = 0;
        std::vector<BYTE> bytes;
        ASSERT_TRUE(testreg::ReadRaw(HKEY_CURRENT_USER, sub.c_str(), v.name, &type, &bytes));
        EXPECT_EQ(v.type, type);
        if (!v.bytes.empty()) {
            EXPECT_EQ(v.bytes, bytes);
        }
    }
    EXPECT_EQ(L"cplmain.cpl", testreg::ReadString(HKEY_CURRENT_USER, sub.c_str(), L"file"));
    EXPECT_EQ(L"Sounds", testreg::ReadString(HKEY_CURRENT_USER, sub.c_str(), L"title"));
    EXPECT_EQ(L"-x", testreg::ReadString(HKEY_CURRENT_USER, sub.c_str(), L"params"));

    // The loading constructor reads subkey 3 back: every saved field returns unchanged, but the
    // selected flag comes back false.
    LauncherItem loaded(items.get(), 3, nullptr);
    EXPECT_EQ(kKindApplet, loaded.Kind());
    EXPECT_EQ(L"cplmain.cpl", loaded.File());
    EXPECT_EQ(L"Sounds", loaded.Title());
    EXPECT_EQ(L"", loaded.Icon());
    EXPECT_EQ(L"-x", loaded.Params());
    EXPECT_EQ(7, loaded.AppId());
    EXPECT_EQ(0xCAFEu, loaded.AppData());
    EXPECT_FALSE(loaded.Selected()) << "the selected flag is not stored";

    // With a null key, Save and Load both return E_POINTER, and Load leaves the fields it already
    // holds untouched.
    EXPECT_EQ(E_POINTER, item.Save(nullptr, 0));
    EXPECT_EQ(E_POINTER, loaded.Load(nullptr, 0));
    EXPECT_EQ(L"cplmain.cpl", loaded.File()) << "a null key reads nothing";
}

// Reading writes nothing: a missing item reads as an empty one, and its key is not made.
TEST_F(LauncherItemTest, LoadingAMissingItemMakesNoKeyAndAppliesTheTitleRule) {
    // Loading index 5, which was never written, reads the defaults: program kind, empty strings
    // and appid 0. No subkey is created.
    raii::UniqueHKey items = ItemsKey();
    LauncherItem missing(items.get(), 5, nullptr);
    EXPECT_FALSE(testreg::KeyExists(HKEY_CURRENT_USER, (std::wstring(kItemsPath) + L"\\5").c_str()));
    EXPECT_EQ(kKindProgram, missing.Kind());
    EXPECT_EQ(L"", missing.File());
    EXPECT_EQ(L"", missing.Title());
    EXPECT_EQ(0, missing.AppId());

    const std::wstring sub = std::wstring(kItemsPath) + L"\\0";
    // The title rule also runs on load: a stored program titled "\Windows\icon.lnk" comes back as
    // the folder icon shortcut kind, which is not listed.
    testreg::WriteDword(HKEY_CURRENT_USER, sub.c_str(), L"type", kKindProgram);
    testreg::WriteString(HKEY_CURRENT_USER, sub.c_str(), L"title", L"\\Windows\\icon.lnk");
    LauncherItem shortcut(items.get(), 0, nullptr);
    EXPECT_EQ(kKindFolderIconShortcut, shortcut.Kind());
    EXPECT_FALSE(shortcut.IsListedKind());
}

TEST_F(LauncherItemTest, LaunchPathAndIndicatorParameters) {
    // LaunchPath joins this folder with the fixed executable name for the setup item and the
    // indicator kinds.
    testreg::WriteString(HKEY_CURRENT_USER, kInstallPath, L"InstallFolder", L"\\Program Files\\Tilegrid");
    ItemStore store;
    const std::wstring tilerun = L"\\Program Files\\Tilegrid\\Tilerun.exe";
    // Programs and web sites launch their own file with their own params. The setup item launches
    // the executable in the install folder but keeps "-p". Battery and GSM items launch the same
    // executable and replace params with "-Indicator" and a number, 2 and 33.
    struct Row {
        int kind;
        const wchar_t* file;
        const wchar_t* launchPath;
        const wchar_t* params;
    } rows[] = {
        {kKindProgram, L"\\Windows\\calc.exe", L"\\Windows\\calc.exe", L"-p"},
        {kKindProgram, kSetupItemFile, tilerun.c_str(), L"-p"},
        {kKindBattery, L"MovarinBattery", tilerun.c_str(), L"-Indicator 2"},
        {kKindGsm, L"MovarinGSM", tilerun.c_str(), L"-Indicator 33"},
        {kKindWebSite, L"http://x", L"http://x", L"-p"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        LauncherItem item(row.kind, row.file, L"t", L"", L"-p", &store);
        EXPECT_EQ(row.launchPath, item.LaunchPath());
        EXPECT_EQ(row.params, item.ParamsOrIndicator());
    }
}

// The clone shares the store pointer and copies every saved field plus the title string id. The
// selected flag and indicator.value restart, so the source's 40 becomes -1 in the copy.
TEST_F(LauncherItemTest, CloneCopiesWhatIsStoredAndStartsFresh) {
    ItemStore store;
    LauncherItem item(kKindProgram, kSetupItemFile, 112u, L"\\a.png", L"-p", &store);
    item.SetAppId(3);
    item.SetAppData(9);
    item.SetSelected(true);
    item.indicator.value = 40;
    std::unique_ptr<LauncherItem> copy = item.Clone();
    EXPECT_EQ(&store, copy->Store());
    EXPECT_EQ(item.Kind(), copy->Kind());
    EXPECT_EQ(item.File(), copy->File());
    EXPECT_EQ(item.Title(), copy->Title());
    EXPECT_EQ(L"\\a.png", copy->Icon());
    EXPECT_EQ(L"-p", copy->Params());
    EXPECT_EQ(3, copy->AppId());
    EXPECT_EQ(9u, copy->AppData());
    EXPECT_EQ(112u, copy->TitleStringId());
    EXPECT_FALSE(copy->Selected());
    EXPECT_EQ(-1, copy->indicator.value);
}

// A folder tree in the test's own prefix.
class FolderScanTest : public testing::Test {
protected:
    // Builds a tree for this process in the temp folder: five files in the root, two shortcuts in
    // Games, one in Games\Old, and an empty folder. Parents come before children in the list, so
    // each CreateDirectoryW call finds its parent already made.
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        root_ = std::wstring(temp) + L"scan" + std::to_wstring(GetCurrentProcessId());
        for (const wchar_t* dir : {L"", L"\\Games", L"\\Games\\Old", L"\\Empty"})
            CreateDirectoryW((root_ + dir).c_str(), nullptr);
        for (const wchar_t* file : {L"\\Calc.lnk", L"\\Notes.TXT", L"\\readme", L"\\ab", L"\\a.exe",
                                    L"\\Games\\Chess.lnk", L"\\Games\\icon.lnk",
                                    L"\\Games\\Old\\Snake.lnk"}) {
            // Each file is created empty; h only owns the handle that CreateFileW returns.
            raii::UniqueHandle h(CreateFileW((root_ + file).c_str(), GENERIC_WRITE, 0, nullptr,
                                             CREATE_ALWAYS, 0, nullptr));
        }
    }

    // Position of the item with this file (relative to the root), or -1.
    static int IndexOf(const ItemList& list, const std::wstring& file) {
        // Compares full File() paths, so callers pass the root-prefixed path.
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->File() == file) return int(i);
        return -1;
    }

    std::wstring root_;
};

// Mode 0 keeps the four .lnk files and adds group rows for Games and Old, giving 6 items; the
// empty folder adds nothing. The root's files come first, each group row comes before its files,
// and Old follows Chess.
TEST_F(FolderScanTest, ShortcutsWithAGroupRowPerSubfolder) {
    ItemList list;
    ScanFolder(nullptr, root_, L"", list, 0);
    ASSERT_EQ(6u, list.size());  // 4 shortcuts and 2 group rows; "Empty" adds nothing
    const int calc = IndexOf(list, root_ + L"\\Calc.lnk");
    ASSERT_EQ(0, calc) << "the root's files come first; an untitled root has no group row";
    EXPECT_EQ(L"Calc", list[calc]->Title());
    EXPECT_EQ(kKindProgram, list[calc]->Kind());

    const int games = IndexOf(list, root_ + L"\\Games");
    const int chess = IndexOf(list, root_ + L"\\Games\\Chess.lnk");
    const int icon = IndexOf(list, root_ + L"\\Games\\icon.lnk");
    const int old = IndexOf(list, root_ + L"\\Games\\Old");
    const int snake = IndexOf(list, root_ + L"\\Games\\Old\\Snake.lnk");
    ASSERT_GE(games, 0);
    EXPECT_EQ(kKindFolderGroup, list[games]->Kind());
    EXPECT_EQ(L"Games", list[games]->Title());
    EXPECT_LT(games, chess);
    EXPECT_LT(games, icon);
    EXPECT_EQ(kKindFolderIconShortcut, list[icon]->Kind());
    EXPECT_LT(chess, old);
    EXPECT_LT(old, snake);
    EXPECT_EQ(L"Old", list[old]->Title());
}

// Mode 5 keeps "Notes.TXT", with its extension in capitals, and "ab", which has no extension, but
// drops "readme" and "a.exe". Mode 1 keeps all eight files across every level.
TEST_F(FolderScanTest, ModesChooseTheFiles) {
    struct Row {
        int mode;
        std::vector<std::wstring> files;  // relative to the root, without group rows
    } rows[] = {
        {5, {L"\\Notes.TXT", L"\\ab"}},  // documents by extension; names of 4 or fewer pass
        {1, {L"\\Calc.lnk", L"\\Notes.TXT", L"\\readme", L"\\ab", L"\\a.exe", L"\\Games\\Chess.lnk",
             L"\\Games\\icon.lnk", L"\\Games\\Old\\Snake.lnk"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        ItemList list;
        ScanFolder(nullptr, root_, L"", list, row.mode);
        std::vector<std::wstring> files;
        for (const auto& item : list)
            if (item->Kind() != kKindFolderGroup) files.push_back(item->File().substr(root_.size()));
        std::sort(files.begin(), files.end());
        std::vector<std::wstring> expected = row.files;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, files);
        // Every file item takes the mode as its kind, except icon shortcuts, which keep kind 4.
        for (const auto& item : list)
            if (item->Kind() != kKindFolderGroup && item->Kind() != kKindFolderIconShortcut) {
                EXPECT_EQ(row.mode, item->Kind());
            }
    }
}

// A titled scan into an empty list adds no group row, giving one item. Scanning again into the
// filled list appends the group row and then the file, giving 3 items with the group at index 1. A
// missing folder adds nothing.
TEST_F(FolderScanTest, AGroupRowNeverStartsAList) {
    ItemList list;
    ScanFolder(nullptr, root_ + L"\\Games\\Old", L"Old", list, 0);
    ASSERT_EQ(1u, list.size());
    EXPECT_EQ(kKindProgram, list[0]->Kind());

    ScanFolder(nullptr, root_ + L"\\Games\\Old", L"Old", list, 0);
    ASSERT_EQ(3u, list.size());
    EXPECT_EQ(kKindFolderGroup, list[1]->Kind());

    ItemList none;
    ScanFolder(nullptr, root_ + L"\\Missing", L"x", none, 0);
    EXPECT_TRUE(none.empty());
}

}  // namespace
