// The view's editing commands on a stored list with row breaks: moves and deletes as tables
// (what the view shows, what the store keeps, the rows saved when the dialog closes), the
// picker's insertion point, and export then import through a real settings file.
#include <fstream>
#include <iterator>

#include "details_fixture.h"
#include "screen/file_dialog.h"
#include "item_store.h"
#include "modal_seam.h"
#include "registry_sandbox.h"
#include "view_commands.h"

namespace {

// The details dialog's way of closing: rows from the break markers, their breaks, the list.
void SaveLayout(LauncherView& view) {
    // The order matters: the break markers first become stored rows, then the row breaks are
    // written, then the item list, so the saved layout matches what the view shows at closing.
    ViewCommands(view).RowsFromBreaks();
    view.SaveLineBreaks(1);
    view.Store()->SaveItemList(true);
}

// Which of the three ViewCommands calls a table row runs.
enum class Op { Up, Down, Delete };

// One row of the edit table. Indices count the view's entries, markers included: in "A B | C D E",
// entry 2 is the marker and entry 3 is C.
struct EditCase {
    const char* name;
    DWORD lines;
    std::vector<DWORD> breaks;
    int selection;
    Op op;
    // What the command returns: 1 when it changed the view or the store, 0 when it did nothing (up
    // on the first entry, down on the last, two adjacent breaks).
    int result;
    const wchar_t* entries;     // what the view shows afterwards
    int selectionAfter;
    const wchar_t* stored;      // the store's list once the layout is saved
    DWORD lines_after;          // "Lines" once saved
    DWORD break0_after;         // "LineBreak0" once saved
};

// Opens a view as the details dialog does: Rebuild reads the stored list, then InsertRowBreaks
// adds one marker per stored break, so indices are only meaningful after both steps.
class ViewCommandsTest : public DetailsTest {
protected:
    void Open(LauncherView& view) {
        view.Rebuild();
        ViewCommands(view).InsertRowBreaks();
    }
};

// Worked case: "A B | C D E" with C (entry 3) chosen and Up pressed. C crosses the marker, the
// view shows "A B C | D E" with entry 2 chosen, and the store's order is unchanged. Once saved,
// LineBreak0 is 3.
TEST_F(ViewCommandsTest, MovesAndDeletesAcrossRowBreaks) {
    const EditCase cases[] = {
        // "A B | C D E": two rows, the break after B.
        {"up over a break changes rows only", 2, {2}, 3, Op::Up, 1, L"A B C | D E", 2,
         L"A B C D E", 2, 3},
        {"down over a break changes rows only", 2, {2}, 1, Op::Down, 1, L"A | B C D E", 2,
         L"A B C D E", 2, 1},
        {"up between two items swaps them in the store", 2, {2}, 1, Op::Up, 1, L"B A | C D E", 0,
         L"B A C D E", 2, 2},
        {"down between two items swaps them in the store", 2, {2}, 3, Op::Down, 1,
         L"A B | D C E", 4, L"A B D C E", 2, 2},
        {"the break itself moves up", 2, {2}, 2, Op::Up, 1, L"A | B C D E", 1, L"A B C D E", 2,
         1},
        {"up on the first entry", 2, {2}, 0, Op::Up, 0, L"A B | C D E", 0, L"A B C D E", 2, 2},
        {"down on the last entry", 2, {2}, 5, Op::Down, 0, L"A B | C D E", 5, L"A B C D E", 2, 2},
        {"two breaks never swap", 3, {2, 0}, 3, Op::Up, 0, L"A B | | C D E", 3, L"A B C D E", 3,
         2},
        {"delete an item of the second row", 2, {2}, 3, Op::Delete, 1, L"A B | D E", 3,
         L"A B D E", 2, 2},
        {"delete an item of the first row", 2, {2}, 0, Op::Delete, 1, L"B | C D E", 0,
         L"B C D E", 2, 1},
        {"delete the last entry", 2, {2}, 5, Op::Delete, 1, L"A B | C D", 4, L"A B C D", 2, 2},
        {"delete a break joins the rows", 2, {2}, 2, Op::Delete, 1, L"A B C D E", 2, L"A B C D E",
         1, DWORD(-1)},
        {"delete one of two breaks", 3, {2, 1}, 4, Op::Delete, 1, L"A B | C D E", 4,
         L"A B C D E", 2, 2},
        {"one row: up swaps in the store", 1, {}, 4, Op::Up, 1, L"A B C E D", 3, L"A B C E D", 1,
         DWORD(-1)},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty settings key so no break or counter from the case before
        // leaks in.
        testreg::DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
        StoreItems(L"A B C D E");
        StoreRows(c.lines, c.breaks);
        // Read before the command, so the comparison below sees only a save the command itself
        // made.
        const DWORD counterBefore = Setting(L"cfgid", 0);

        LauncherView view;
        Open(view);
        view.SetSelection(c.selection);
        ViewCommands commands(view);
        const int result = c.op == Op::Up     ? commands.MoveUp()
                           : c.op == Op::Down ? commands.MoveDown()
                                              : commands.DeleteSelected();
        EXPECT_EQ(c.result, result);
        EXPECT_EQ(c.entries, Entries(view));
        EXPECT_EQ(c.selectionAfter, view.Selection());
        // The view's entries must still line up with the store after every command, whether or not
        // it changed anything.
        EXPECT_TRUE(IndicesMatchStore(view));
        // Only the store's own steps save (and count) at once.
        const bool storeStep = c.result && wcscmp(c.stored, L"A B C D E") != 0;
        EXPECT_EQ(storeStep, Setting(L"cfgid", 0) != counterBefore);

        // Breaks only reach "Lines" and "LineBreak0" here, the way the dialog's closing writes
        // them.
        SaveLayout(view);
        EXPECT_EQ(c.stored, StoredTitles());
        EXPECT_EQ(c.lines_after, Setting(L"Lines"));
        EXPECT_EQ(c.break0_after, Setting(L"LineBreak0"));
    }
}

// Stored breaks give the markers. {3, {1, 2}} makes rows of 1 and 2 items, and the last row takes
// the rest: "A | B C | D E". "Lines" 1 or 0 gives no marker, whatever break is stored.
TEST_F(ViewCommandsTest, BreakMarkersFollowTheStoredRows) {
    struct Case {
        DWORD lines;
        std::vector<DWORD> breaks;
        const wchar_t* entries;
    } cases[] = {
        {0, {}, L"A B C D E"},
        {1, {3}, L"A B C D E"},
        {2, {3}, L"A B C | D E"},
        {3, {1, 2}, L"A | B C | D E"},
        // A stored break past the list's end falls back to even rows.
        {2, {9}, L"A B | C D E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Lines " << c.lines);
        testreg::DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
        StoreItems(L"A B C D E");
        StoreRows(c.lines, c.breaks);
        LauncherView view;
        Open(view);
        EXPECT_EQ(c.entries, Entries(view));
        // Inserting again gives the same list.
        ViewCommands(view).InsertRowBreaks();
        EXPECT_EQ(c.entries, Entries(view));
    }
}

// Deleting the last remaining item still returns 1 and leaves no entries, not even a marker.
TEST_F(ViewCommandsTest, DeletingTheOnlyItemLeavesTheViewEmpty) {
    StoreItems(L"A");
    LauncherView view;
    Open(view);
    view.SetSelection(0);
    EXPECT_EQ(1, ViewCommands(view).DeleteSelected());
    EXPECT_EQ(L"", Entries(view));
    EXPECT_TRUE(view.IsEmpty());
    SaveLayout(view);
    // An empty stored list reads back as the setup item alone: the launcher shows its hint.
    LauncherView reloaded;
    reloaded.Rebuild();
    EXPECT_TRUE(reloaded.IsEmpty());
}

// Rows "A B | C D | E" (breaks 2, 2). GrowRow(0) pulls C up, giving breaks 3 and 1. GrowRow(1)
// then pulls E into row 1, leaving row 2 empty, so a second GrowRow(1) finds nothing to take. The
// settings are read right after each call, with no SaveLayout, so GrowRow writes the breaks
// itself.
TEST_F(ViewCommandsTest, GrowRowTakesTheNextRowsFirstItem) {
    StoreItems(L"A B C D E");
    StoreRows(3, {2, 2});
    LauncherView view;
    Open(view);
    ViewCommands commands(view);
    // Rows are taken from the markers before GrowRow, so the command works on the rows the view
    // shows.
    commands.RowsFromBreaks();
    EXPECT_EQ(1, commands.GrowRow(0));
    EXPECT_EQ(3u, Setting(L"LineBreak0"));
    EXPECT_EQ(1u, Setting(L"LineBreak1"));
    EXPECT_EQ(0, commands.GrowRow(2)) << "the last row has no next row";
    EXPECT_EQ(1, commands.GrowRow(1));
    EXPECT_EQ(0, commands.GrowRow(1)) << "the next row is empty now";
}

// Closing the picker without a change must not move an item into another row.
TEST_F(ViewCommandsTest, AddItemsWithoutAChangeKeepsTheRows) {
    StoreItems(L"A B C D E");
    StoreRows(2, {2});
    LauncherView view;
    Open(view);
    view.SetSelection(0);
    int pickers = 0;
    fw::SetModalDialogHook([&](HWND picker) {
        ++pickers;
        PostMessageW(picker, WM_COMMAND, IDCANCEL, 0);
    });
    // The picker is cancelled through the hook: AddItems returns 0, and the first row keeps its
    // two items.
    EXPECT_EQ(0, ViewCommands(view).AddItems(nullptr));
    fw::SetModalDialogHook(nullptr);
    EXPECT_EQ(1, pickers);
    EXPECT_EQ(2u, Setting(L"LineBreak0"));
    EXPECT_EQ(L"A B C D E", StoredTitles());
}

TEST_F(ViewCommandsTest, DefaultListKeepsAListOfTwoItems) {
    StoreItems(L"A B");
    // An unchanged counter shows that no save happened: two stored items are enough to keep the
    // default list from being written.
    const DWORD counter = Setting(L"cfgid", 0);
    LauncherView view;
    ViewCommands(view).CreateDefaultItemList();
    EXPECT_EQ(L"A B", StoredTitles());
    EXPECT_EQ(counter, Setting(L"cfgid", 0));
}

TEST_F(ViewCommandsTest, DefaultListFillsAnEmptyLauncher) {
    LauncherView view;
    ViewCommands(view).CreateDefaultItemList();
    EXPECT_EQ(2u, Setting(L"Lines"));
    // LineBreak0 is the first row's length, so the stored list must be longer than it for the
    // second row to hold anything.
    const DWORD builtIns = Setting(L"LineBreak0");
    EXPECT_GT(builtIns, 1u);
    ItemStore store;
    ItemList list;
    store.LoadItemList(list, -1);
    EXPECT_GT(list.size(), size_t(builtIns)) << "row 1 holds at least the setup item";
    EXPECT_EQ(1u, Setting(L"cfgid", 0)) << "running panels read the list once";
}

// Drives export and import through a file-dialog hook. The hook records whether each prompt saves,
// keeps the default extension, and answers with a file in the temp folder, or cancels when the
// path is empty. SetUp deletes any leftover file so export always creates it.
class SettingsFileTest : public ViewCommandsTest {
protected:
    void SetUp() override {
        ViewCommandsTest::SetUp();
        wchar_t folder[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, folder);
        file = std::wstring(folder) + L"launcher-settings.tgl";
        DeleteFileW(file.c_str());
        seams::SetFileDialogHook([this](OPENFILENAMEW& record, bool save) {
            prompts.push_back(save);
            extension = record.lpstrDefExt ? record.lpstrDefExt : L"";
            if (file.empty()) return FALSE;  // the person cancels
            wcsncpy(record.lpstrFile, file.c_str(), record.nMaxFile - 1);
            return TRUE;
        });
    }
    void TearDown() override {
        DeleteFileW(file.c_str());
        ViewCommandsTest::TearDown();
    }
    std::string FileBytes() {
        std::ifstream in(std::string(file.begin(), file.end()), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::wstring file;
    std::wstring extension;
    std::vector<bool> prompts;
};

TEST_F(SettingsFileTest, ExportThenImportRestoresTheLauncher) {
    StoreItems(L"A B C");
    StoreRows(2, {1});
    PutSetting(L"ToolTip", 0);
    PutSetting(L"cfgid", 7);
    // A language other than English, so that the table's texts show.
    PutSetting(L"LanguageID", 1049);
    AnswerMessageBoxes(IDOK);

    LauncherView view;
    view.Rebuild();
    ASSERT_EQ(1, ViewCommands(view).RunExport(nullptr));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(L"Settings saved.", boxes[0].text) << "the text goes through the translation";
    EXPECT_EQ(L"Movarin Launcher", boxes[0].caption);
    EXPECT_EQ(0u, boxes[0].type);
    EXPECT_EQ(L"tgl", extension);
    const std::string bytes = FileBytes();
    ASSERT_GE(bytes.size(), 2u);
    // The exported file starts with the UTF-16 little-endian byte order mark.
    EXPECT_EQ('\xFF', bytes[0]);
    EXPECT_EQ('\xFE', bytes[1]);

    // Everything changes, then the file brings it back.
    testreg::DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
    StoreItems(L"X");
    PutSetting(L"LanguageID", 1033);
    view.Rebuild();
    ASSERT_EQ(L"X", Entries(view));
    // Taken after the key was rebuilt, so the check below counts only the import's own raise. The
    // file held cfgid 7, and that value must not come back.
    const DWORD counterBeforeImport = Setting(L"cfgid", 0);

    ASSERT_EQ(1, ViewCommands(view).RunImport(nullptr));
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ(L"Import completed successful.", boxes[1].text);
    EXPECT_EQ(L"A B C", Entries(view)) << "the view is reloaded after the import";
    EXPECT_EQ(L"A B C", StoredTitles());
    EXPECT_EQ(2u, Setting(L"Lines"));
    EXPECT_EQ(1u, Setting(L"LineBreak0"));
    EXPECT_EQ(0u, Setting(L"ToolTip"));
    EXPECT_EQ(counterBeforeImport + 1, Setting(L"cfgid", 0))
        << "the change counter is not imported: the import raises it once";
    // Export asked with a save prompt, import with an open prompt, each once.
    EXPECT_EQ((std::vector<bool>{true, false}), prompts);
}

TEST_F(SettingsFileTest, FailuresAreReportedWithTheReason) {
    StoreItems(L"A B");
    AnswerMessageBoxes(IDOK);
    {
        std::ofstream out(std::string(file.begin(), file.end()), std::ios::binary);
        out << "not a settings file";
    }
    LauncherView view;
    view.Rebuild();
    // A file that is not a settings file: the import returns 0, shows the hand icon with a reason
    // after "Import failed.", and leaves both the view and the store as they were.
    EXPECT_EQ(0, ViewCommands(view).RunImport(nullptr));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(0u, boxes[0].text.rfind(L"Import failed.File ", 0))
        << testing::PrintToString(boxes[0].text);
    EXPECT_EQ(UINT(MB_ICONHAND), boxes[0].type);
    EXPECT_EQ(L"A B", Entries(view));
    EXPECT_EQ(L"A B", StoredTitles());

    // A file that cannot be written: a folder stands where it would go.
    DeleteFileW(file.c_str());
    // A folder at the export path makes the export's file write fail, so the failure path and its
    // reason show.
    ASSERT_TRUE(CreateDirectoryW(file.c_str(), nullptr));
    EXPECT_EQ(0, ViewCommands(view).RunExport(nullptr));
    RemoveDirectoryW(file.c_str());
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ(0u, boxes[1].text.rfind(L"Export failed.", 0));
    EXPECT_GT(boxes[1].text.size(), wcslen(L"Export failed.")) << "the reason follows";
    EXPECT_EQ(UINT(MB_ICONHAND), boxes[1].type);
}

// A cancelled file dialog is no failure: nothing is shown and nothing changes.
TEST_F(SettingsFileTest, ACancelledFileDialogShowsNothing) {
    StoreItems(L"A B");
    AnswerMessageBoxes(IDOK);
    LauncherView view;
    view.Rebuild();
    // An empty path makes the hook return FALSE. Both commands return 0, but each prompt is still
    // recorded, so the dialogs did open.
    file.clear();
    EXPECT_EQ(0, ViewCommands(view).RunExport(nullptr));
    EXPECT_EQ(0, ViewCommands(view).RunImport(nullptr));
    EXPECT_EQ((std::vector<bool>{true, false}), prompts);
    EXPECT_TRUE(boxes.empty()) << testing::PrintToString(boxes.empty() ? L"" : boxes[0].text);
    EXPECT_EQ(L"A B", Entries(view));
}

}  // namespace
