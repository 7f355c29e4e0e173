/*
 * Drives the file browser dialog end to end. A suite setup builds a folder tree on the device's
 * drive, and each test runs the dialog modally through a hook. The hook plays taps, keys and
 * commands against the folder list, the file list and the filter list box, then cancels the dialog
 * if it is still open. Helpers read row texts out of the list views and fake a tap by selecting a
 * row and sending the dialog an NM_CLICK notification. Results are read from the path control, the
 * rows and their icons, DoModal's return value and Result(). Message boxes and the platform type
 * are redirected through seams that TearDown or the test resets.
 */
#include "file_browser_dialog.h"

#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "browse_folders.h"
#include "current_folder.h"
#include "device_state/device_state.h"
#include "dialog_ids.h"
#include "dialog_snapshot.h"
#include "modal_seam.h"
#include "owners/raii.h"
#include "platform_type.h"
#include "shown_text.h"
#include "test_hooks/test_seams.h"

namespace {

using Names = std::vector<std::wstring>;

// A folder tree in the root of the device's drive, where the browser starts.
const wchar_t kTree[] = L"C:\\BrowseTree";
// The names are chosen to separate the filters: ".exe" in the middle of a name, a capital
// extension, a shortcut, text, audio, a picture and a name with no extension.
const wchar_t* const kFiles[] = {L"tool.exe", L"old.exe.bak", L"SHOUT.EXE", L"link.lnk",
                                 L"notes.txt", L"song.mp3", L"photo.png", L"readme"};

void WriteFile(const std::wstring& path) {
    // CREATE_ALWAYS leaves an empty file and replaces one left by an earlier run; only the names
    // matter to the tests.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    // An ASSERT in a void helper returns only from the helper, and the calling test goes on.
    ASSERT_NE(INVALID_HANDLE_VALUE, file) << path.c_str();
    CloseHandle(file);
}

Names RowTexts(HWND list) {
    Names names;
    // Only column 0 is read, and a text longer than MAX_PATH is cut to the buffer.
    const int count = ListView_GetItemCount(list);
    for (int i = 0; i < count; ++i) {
        wchar_t text[MAX_PATH] = {};
        ListView_GetItemText(list, i, 0, text, MAX_PATH);
        names.push_back(text);
    }
    return names;
}

// Rows that show an icon.
int RowsWithIcons(HWND list) {
    int count = 0;
    for (int i = 0; i < ListView_GetItemCount(list); ++i) {
        LVITEMW item = {};
        item.mask = LVIF_IMAGE;
        item.iItem = i;
        // A row counts only when ListView_GetItem succeeds and its image index is zero or above;
        // an index below zero counts as no icon.
        if (ListView_GetItem(list, &item) && item.iImage >= 0) ++count;
    }
    return count;
}

Names Sorted(Names names) {
    std::sort(names.begin(), names.end());
    return names;
}

int FindRow(HWND list, const std::wstring& text) {
    const Names names = RowTexts(list);
    const auto it = std::find(names.begin(), names.end(), text);
    // Yields -1 when no row has the text, and the first matching row when several do.
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

void SelectRow(HWND list, int row) {
    // Selection and focus are cleared on every row (index -1) first, so the given row ends as the
    // only selected and focused one.
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// A tap on a row: the row becomes selected and the list tells the dialog.
void TapRow(HWND dialog, int listId, const std::wstring& text) {
    HWND list = GetDlgItem(dialog, listId);
    const int row = FindRow(list, text);
    ASSERT_GE(row, 0) << "no row " << testing::PrintToString(text);
    SelectRow(list, row);
    NMITEMACTIVATE click = {};
    // NM_CLICK is a negative code and is cast into the header's unsigned code field. The header
    // names the list and its id so the dialog takes it as the list's own notification.
    click.hdr = {list, static_cast<UINT_PTR>(listId), static_cast<UINT>(NM_CLICK)};
    click.iItem = row;
    // Sent to the dialog rather than posted, so the dialog has acted on the tap, for example by
    // opening a folder, before TapRow returns.
    SendMessageW(dialog, WM_NOTIFY, listId, reinterpret_cast<LPARAM>(&click));
}

// The high word 0 and a zero lParam give the form of a command that no control sent.
void Command(HWND dialog, UINT id) { SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

class FileBrowserTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(RunFromTheProgramsFolder());
        const std::wstring tree = kTree;
        // The empty suffix creates the tree's root before its sub-folders. A failure on a folder
        // that already exists is not checked, so a rerun reuses the tree.
        for (const wchar_t* folder : {L"", L"\\sub", L"\\a..b", L"\\empty"})
            CreateDirectoryW((tree + folder).c_str(), nullptr);
        for (const wchar_t* file : kFiles) WriteFile(tree + L"\\" + file);
        WriteFile(tree + L"\\sub\\inner.exe");
        WriteFile(tree + L"\\a..b\\deep.txt");
    }
    void TearDown() override {
        fw::SetModalDialogHook(nullptr);
        seams::SetMessageBoxHook(nullptr);
    }

    // Runs the browser with `whileOpen` played once it is shown; the dialog is cancelled
    // afterwards unless `whileOpen` closed it.
    INT_PTR Run(CMovarinBrowseDlg& browser, std::function<void(HWND)> whileOpen) {
        // The hook runs inside DoModal, so the references it captures, whileOpen among them, are
        // still alive when it fires.
        fw::SetModalDialogHook([&](HWND dialog) {
            whileOpen(dialog);
            // A dialog that whileOpen closed is no longer a window, so IDCANCEL is posted only
            // when it is still open; a posted message lets the modal loop end normally.
            if (IsWindow(dialog)) PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        return browser.DoModal();
    }

    static HWND Folders(HWND d) { return GetDlgItem(d, IDC_BROWSE_FOLDERS); }
    static HWND Files(HWND d) { return GetDlgItem(d, IDC_BROWSE_FILES); }
    static std::wstring Path(HWND d) { return TextOf(GetDlgItem(d, IDC_BROWSE_PATH)); }
};

TEST_F(FileBrowserTest, OpensOnTheRootAndWalksDownAndBackUpThroughTheParentRow) {
    CMovarinBrowseDlg browser;
    std::vector<std::pair<std::wstring, Names>> seen;  // path and folder rows at each step
    Names innerFiles;
    int folderIcons = 0, fileIcons = 0;
    Run(browser, [&](HWND d) {
        // Records the path text and the folder rows; the five calls below fill seen[0] to seen[4].
        auto note = [&] { seen.push_back({Path(d), RowTexts(Folders(d))}); };
        note();
        TapRow(d, IDC_BROWSE_FOLDERS, L"BrowseTree");
        note();
        folderIcons = RowsWithIcons(Folders(d));
        fileIcons = RowsWithIcons(Files(d));
        EXPECT_TRUE(FillsPhoneScreen(d));
        SaveDialogSnapshot(d, L"launcher_file_browser");
        // Enter on the folder list opens the selected row, as a tap does.
        SelectRow(Folders(d), FindRow(Folders(d), L"sub"));
        // The key goes to the folder list itself, not to the dialog.
        SendMessageW(Folders(d), WM_KEYDOWN, VK_RETURN, 0);
        note();
        innerFiles = RowTexts(Files(d));
        // The first ".." leads from sub back to BrowseTree, and the second from BrowseTree to the
        // root.
        TapRow(d, IDC_BROWSE_FOLDERS, L"..");
        note();
        TapRow(d, IDC_BROWSE_FOLDERS, L"..");
        note();
    });
    // ASSERT rather than EXPECT, since the checks below index all five entries.
    ASSERT_EQ(5u, seen.size());
    const auto has = [](const Names& rows, const wchar_t* name) {
        return std::find(rows.begin(), rows.end(), name) != rows.end();
    };
    EXPECT_EQ(L"\\", seen[0].first);
    EXPECT_TRUE(has(seen[0].second, L"BrowseTree"));
    EXPECT_FALSE(has(seen[0].second, L".."));
    EXPECT_FALSE(has(seen[0].second, L"."));  // the system's own entries are never rows

    EXPECT_EQ(L"\\BrowseTree\\", seen[1].first);
    // Sorted here because the order of rows is checked in its own test.
    EXPECT_EQ((Names{L"..", L"a..b", L"empty", L"sub"}), Sorted(seen[1].second));
    EXPECT_EQ(4, folderIcons);  // the parent row's own icon and the shell's folder icons
    EXPECT_EQ(4, fileIcons);    // the four files of the default filter

    EXPECT_EQ(L"\\BrowseTree\\sub\\", seen[2].first);
    EXPECT_EQ(Names{L".."}, seen[2].second);
    EXPECT_EQ(Names{L"inner.exe"}, innerFiles);

    EXPECT_EQ(L"\\BrowseTree\\", seen[3].first);
    EXPECT_EQ(L"\\", seen[4].first);
    EXPECT_FALSE(has(seen[4].second, L".."));
}

TEST_F(FileBrowserTest, AFolderWhoseNameContainsTwoDotsOpensLikeAnyOther) {
    CMovarinBrowseDlg browser;
    // Without kFilterAll the default filter would not list deep.txt.
    browser.SetFilter(kFilterAll);
    std::wstring path;
    Names files;
    Run(browser, [&](HWND d) {
        TapRow(d, IDC_BROWSE_FOLDERS, L"BrowseTree");
        TapRow(d, IDC_BROWSE_FOLDERS, L"a..b");
        path = Path(d);
        files = RowTexts(Files(d));
    });
    EXPECT_EQ(L"\\BrowseTree\\a..b\\", path);
    EXPECT_EQ(Names{L"deep.txt"}, files);
}

TEST_F(FileBrowserTest, EachFilterListsItsFiles) {
    // Each row pairs a filter value with the file rows expected in BrowseTree, sorted. Folder rows
    // carry a leading backslash, and the value 7 expects no rows.
    struct Row {
        int filter;
        Names files;
    } rows[] = {
        {kFilterAll, {L"SHOUT.EXE", L"link.lnk", L"notes.txt", L"old.exe.bak", L"photo.png",
                      L"readme", L"song.mp3", L"tool.exe"}},
        // ".exe" anywhere in the name counts; capitals do not.
        {kFilterPrograms, {L"link.lnk", L"old.exe.bak", L"tool.exe"}},
        // Documents take the pictures too.
        {kFilterDocuments, {L"notes.txt", L"photo.png", L"song.mp3"}},
        // Programs and pictures, not the other documents.
        {kFilterProgramsAndDocs, {L"link.lnk", L"old.exe.bak", L"photo.png", L"tool.exe"}},
        {kFilterImages, {L"photo.png"}},
        // The sub-folders take the file list's place.
        {kFilterFolders, {L"\\a..b", L"\\empty", L"\\sub"}},
        {7, {}},
    };
    // A new dialog per row, because the filter is set before DoModal.
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "filter " << row.filter);
        CMovarinBrowseDlg browser;
        browser.SetFilter(row.filter);
        Names files;
        Run(browser, [&](HWND d) {
            TapRow(d, IDC_BROWSE_FOLDERS, L"BrowseTree");
            files = RowTexts(Files(d));
        });
        // Sorted by code unit to match the expected lists: capitals sort before lower case, so
        // "SHOUT.EXE" comes first.
        EXPECT_EQ(row.files, Sorted(files));
    }
}

TEST_F(FileBrowserTest, ChangingTheFilterRefillsTheFileList) {
    CMovarinBrowseDlg browser;
    std::wstring shownAtStart;
    Names afterSelChange, afterSpin;
    bool spinRefilled = false;
    Run(browser, [&](HWND d) {
        HWND filter = GetDlgItem(d, IDC_BROWSE_FILTER);
        wchar_t text[64] = {};
        // The text of the current selection is the filter name shown at start.
        SendMessageW(filter, LB_GETTEXT, SendMessageW(filter, LB_GETCURSEL, 0, 0),
                     reinterpret_cast<LPARAM>(text));
        shownAtStart = text;
        TapRow(d, IDC_BROWSE_FOLDERS, L"BrowseTree");

        // Choosing in the list tells the dialog at once.
        SendMessageW(filter, LB_SETCURSEL, SendMessageW(filter, LB_FINDSTRINGEXACT, -1,
                                                        reinterpret_cast<LPARAM>(L"Images")), 0);
        SendMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_BROWSE_FILTER, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(filter));
        afterSelChange = RowTexts(Files(d));

        // The spinner moves the choice silently; the check every 1.5 s picks it up. "Images"
        // is followed by "Programs".
        HWND spin = GetDlgItem(d, IDC_BROWSE_FILTER_SPIN);
        RECT r = {};
        GetClientRect(spin, &r);
        // The point lies two pixels inside the spinner's right edge, halfway down.
        const LPARAM right = MAKELPARAM(r.right - 2, r.bottom / 2);
        SendMessageW(spin, WM_LBUTTONDOWN, MK_LBUTTON, right);
        SendMessageW(spin, WM_LBUTTONUP, 0, right);
        // Waits, up to PumpUntil's limit of 2500, for the periodic check to refill the list with
        // the three program rows.
        spinRefilled = PumpUntil(2500, [&] { return RowTexts(Files(d)).size() == 3; });
        afterSpin = Sorted(RowTexts(Files(d)));
    });
    EXPECT_EQ(L"Programs and docs", shownAtStart);
    EXPECT_EQ(Names{L"photo.png"}, afterSelChange);
    EXPECT_TRUE(spinRefilled);
    EXPECT_EQ((Names{L"link.lnk", L"old.exe.bak", L"tool.exe"}), afterSpin);
}

TEST_F(FileBrowserTest, SelectWithoutAFileAsksForOneAndStaysOpen) {
    std::vector<std::wstring> boxes;
    // Records caption and text and answers IDOK, so no real message box blocks the test.
    seams::SetMessageBoxHook([&](HWND, const wchar_t* text, const wchar_t* caption, UINT) {
        boxes.push_back(std::wstring(caption) + L": " + text);
        return IDOK;
    });
    CMovarinBrowseDlg browser;
    bool openAfterSelect = false;
    const INT_PTR result = Run(browser, [&](HWND d) {
        TapRow(d, IDC_BROWSE_FOLDERS, L"BrowseTree");
        TapRow(d, IDC_BROWSE_FOLDERS, L"empty");
        Command(d, IDC_SELECT);
        // The predicate is never true, so this only pumps messages for its limit, letting anything
        // the select posted run before the window is checked.
        PumpUntil(100, [] { return false; });
        openAfterSelect = IsWindow(d) != FALSE;
    });
    EXPECT_EQ(std::vector<std::wstring>{L"Movarin Launcher: Please select a file"}, boxes);
    EXPECT_TRUE(openAfterSelect);
    // IDCANCEL comes from Run's cleanup, since the select left the dialog open.
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(L"", browser.Result());
}

TEST_F(FileBrowserTest, ActionKeyOpensTheFolderOnTheFolderListAndChoosesOnTheFileList) {
    CMovarinBrowseDlg browser;
    std::wstring pathAfterAction;
    const INT_PTR result = Run(browser, [&](HWND d) {
        // Brought to the foreground so the focus set below holds; IDOK acts according to which
        // list has the focus.
        SetForegroundWindow(d);
        TapRow(d, IDC_BROWSE_FOLDERS, L"BrowseTree");
        SelectRow(Folders(d), FindRow(Folders(d), L"sub"));
        SetFocus(Folders(d));
        Command(d, IDOK);
        pathAfterAction = Path(d);
        SetFocus(Files(d));
        // The test selects no file row, yet the result is inner.exe, the only file in sub.
        Command(d, IDOK);
    });
    EXPECT_EQ(L"\\BrowseTree\\sub\\", pathAfterAction);
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(L"\\BrowseTree\\sub\\inner.exe", browser.Result());
}

TEST_F(FileBrowserTest, SelectSoftKeyReturnsTheSelectedFile) {
    CMovarinBrowseDlg browser;
    browser.SetFilter(kFilterAll);
    const INT_PTR result = Run(browser, [&](HWND d) {
        TapRow(d, IDC_BROWSE_FOLDERS, L"BrowseTree");
        SelectRow(Files(d), FindRow(Files(d), L"notes.txt"));
        Command(d, IDC_SELECT);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(L"\\BrowseTree\\notes.txt", browser.Result());
}

// Which control has the focus, or which filter is chosen, after one arrow key.
TEST_F(FileBrowserTest, ArrowKeysMoveBetweenTheListsAndStepTheFilterByPlatform) {
    struct Row {
        const wchar_t* platform;
        int from;
        UINT key;
        int focusAfter;       // 0: the focus stays
        int filterStep;       // change of the filter choice's index
    } rows[] = {
        {L"Smartphone", IDC_BROWSE_FILTER, VK_UP, 0, -1},
        {L"Smartphone", IDC_BROWSE_FILTER, VK_DOWN, 0, +1},  // wraps from the last to the first
        {L"Smartphone", IDC_BROWSE_FILTER, VK_LEFT, IDC_BROWSE_FILES, 0},
        {L"Smartphone", IDC_BROWSE_FILTER, VK_RIGHT, IDC_BROWSE_FOLDERS, 0},
        {L"PocketPC", IDC_BROWSE_FILTER, VK_LEFT, 0, -1},
        {L"PocketPC", IDC_BROWSE_FILTER, VK_RIGHT, 0, +1},
        {L"PocketPC", IDC_BROWSE_FILTER, VK_UP, IDC_BROWSE_FILES, 0},
        {L"PocketPC", IDC_BROWSE_FILTER, VK_DOWN, IDC_BROWSE_FOLDERS, 0},
        {L"Smartphone", IDC_BROWSE_FOLDERS, VK_LEFT, IDC_BROWSE_FILTER, 0},
        {L"Smartphone", IDC_BROWSE_FOLDERS, VK_RIGHT, IDC_BROWSE_FILES, 0},
        {L"Smartphone", IDC_BROWSE_FILES, VK_LEFT, IDC_BROWSE_FOLDERS, 0},
        {L"Smartphone", IDC_BROWSE_FILES, VK_RIGHT, IDC_BROWSE_FILTER, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(std::wstring(row.platform))
                                        << " control " << row.from << " key " << row.key);
        // Writes the platform type and clears the cached values, so the next dialog reads the new
        // platform.
        device::WriteString(L"PlatformType", row.platform);
        platform_type_internal::ResetCaches();
        CMovarinBrowseDlg browser;
        int focusAfter = -1, before = -1, after = -1, count = 0;
        Run(browser, [&](HWND d) {
            SetForegroundWindow(d);
            HWND from = GetDlgItem(d, row.from);
            SetFocus(from);
            HWND filter = GetDlgItem(d, IDC_BROWSE_FILTER);
            count = static_cast<int>(SendMessageW(filter, LB_GETCOUNT, 0, 0));
            before = static_cast<int>(SendMessageW(filter, LB_GETCURSEL, 0, 0));
            // lParam 1 is a repeat count of one key press.
            SendMessageW(from, WM_KEYDOWN, row.key, 1);
            after = static_cast<int>(SendMessageW(filter, LB_GETCURSEL, 0, 0));
            focusAfter = GetDlgCtrlID(GetFocus());
        });
        EXPECT_EQ(row.focusAfter ? row.focusAfter : row.from, focusAfter);
        // Adding count before the modulo keeps the index non-negative and wraps it. With 6
        // entries, a step of -1 from index 0 gives (0 - 1 + 6) % 6 = 5, the last entry, and a step
        // of 0 expects no change.
        EXPECT_EQ((before + row.filterStep + count) % count, after);
    }
    // Restores the default platform so later tests are not affected.
    device::DeleteValue(L"PlatformType");
    platform_type_internal::ResetCaches();
}

// A folder of many programs and pictures: the rows go in without the shell's icons; the shell
// is asked once per file type and once per program row the list draws, so the rows on screen
// have their icons at once, the others when they come into view.
TEST_F(FileBrowserTest, AFolderOfManyFilesAsksForTheIconsOfItsTypesAndOfTheRowsOnScreen) {
    const std::wstring many = L"C:\\BrowseMany";
    CreateDirectoryW(many.c_str(), nullptr);
    constexpr int kEach = 400;
    for (int i = 0; i < kEach; ++i) {
        WriteFile(many + L"\\program" + std::to_wstring(i) + L".exe");
        WriteFile(many + L"\\picture" + std::to_wstring(i) + L".png");
    }
    CMovarinBrowseDlg browser;
    int rows = 0, page = 0, iconsShown = 0, iconsAtTheEnd = 0, rowsWithIcons = 0;
    Run(browser, [&](HWND d) {
        TapRow(d, IDC_BROWSE_FOLDERS, L"BrowseMany");
        HWND files = Files(d);
        // Painting now makes the rows on screen ask for their icons before the image count is
        // read.
        UpdateWindow(files);
        HIMAGELIST images = ListView_GetImageList(files, LVSIL_SMALL);
        rows = ListView_GetItemCount(files);
        page = ListView_GetCountPerPage(files);
        iconsShown = ImageList_GetImageCount(images);
        // Scrolling to the last row and painting again brings the last page's program rows into
        // view.
        ListView_EnsureVisible(files, rows - 1, FALSE);
        UpdateWindow(files);
        iconsAtTheEnd = ImageList_GetImageCount(images);
        rowsWithIcons = RowsWithIcons(files);
    });
    EXPECT_EQ(2 * kEach, rows);
    ASSERT_GT(page, 0);
    // Two types, and the programs among the rows on screen (a row partly shown counts).
    EXPECT_LE(iconsShown, 2 + page + 1) << "icons looked up for a folder of " << rows;
    EXPECT_LE(iconsAtTheEnd, iconsShown + page + 1) << "after scrolling to the last page";
    // RowsWithIcons reads every row, so each row's icon is asked for by then.
    EXPECT_EQ(rows, rowsWithIcons) << "every row has its icon once it is asked for";
}

// The texts in the order a list view sorted by its row text shows them.
Names AsASortedListShowsThem(const Names& texts) {
    // A list view with LVS_SORTASCENDING serves as the reference, so the expected order comes from
    // the system's own comparison.
    raii::UniqueWindow list(CreateWindowExW(0, WC_LISTVIEWW, L"", LVS_REPORT | LVS_SORTASCENDING,
                                            0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr));
    LVCOLUMNW column = {};
    column.mask = LVCF_WIDTH;
    column.cx = 90;
    ListView_InsertColumn(list.get(), 0, &column);
    for (const std::wstring& text : texts) {
        LVITEMW row = {};
        row.mask = LVIF_TEXT;
        // Each text is appended at the end, and the sort style moves it to its place.
        row.iItem = ListView_GetItemCount(list.get());
        row.pszText = const_cast<wchar_t*>(text.c_str());
        ListView_InsertItem(list.get(), &row);
    }
    return RowTexts(list.get());
}

// Both lists show their rows sorted by text, as a sorted list view would, and find a row by
// its text as such a list does.
TEST_F(FileBrowserTest, RowsComeSortedByTheirTextAndAreFoundByIt) {
    const std::wstring folder = L"C:\\BrowseOrder";
    CreateDirectoryW(folder.c_str(), nullptr);
    // Mixed case, an underscore, a hyphen and close prefixes, where a plain code-unit sort and the
    // list's sort can differ.
    const Names folders = {L"beta", L"Alpha", L"_x", L"a-b", L"ab"};
    const Names files = {L"b.exe", L"A.exe", L"_c.exe", L"a2.exe", L"co-op.exe", L"coop.exe",
                         L"Zed.lnk", L"10.exe", L"9.exe"};
    for (const std::wstring& name : folders)
        CreateDirectoryW((folder + L"\\" + name).c_str(), nullptr);
    for (const std::wstring& name : files) WriteFile(folder + L"\\" + name);
    Names folderRows = folders;
    // The parent row is sorted in with the other folder rows.
    folderRows.push_back(L"..");
    CMovarinBrowseDlg browser;
    browser.SetFilter(kFilterAll);
    Names shownFolders, shownFiles;
    int foundFolder = -2, foundFile = -2, rowOfFile = -1;
    Run(browser, [&](HWND d) {
        TapRow(d, IDC_BROWSE_FOLDERS, L"BrowseOrder");
        shownFolders = RowTexts(Folders(d));
        shownFiles = RowTexts(Files(d));
        LVFINDINFOW find = {};
        find.flags = LVFI_STRING;
        find.psz = L"beta";
        foundFolder = ListView_FindItem(Folders(d), -1, &find);
        find.psz = L"zed.lnk";  // a search ignores case, as the list's own does
        foundFile = ListView_FindItem(Files(d), -1, &find);
        rowOfFile = FindRow(Files(d), L"Zed.lnk");
    });
    EXPECT_EQ(AsASortedListShowsThem(folderRows), shownFolders);
    EXPECT_EQ(AsASortedListShowsThem(files), shownFiles);
    EXPECT_EQ(std::find(shownFolders.begin(), shownFolders.end(), L"beta") - shownFolders.begin(),
              foundFolder);
    // FindRow matches the exact text, so equal rows show that the lower-case search found
    // "Zed.lnk".
    EXPECT_EQ(rowOfFile, foundFile);
}

TEST(BrowseFolders, ParentOfAFolder) {
    const struct {
        const wchar_t* folder;
        const wchar_t* parent;
    } rows[] = {
        {L"\\", L"\\"},
        {L"\\a\\", L"\\"},
        {L"\\ab\\", L"\\"},
        {L"\\a\\b\\", L"\\a\\"},
        {L"\\My Documents\\x..y\\", L"\\My Documents\\"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.folder)));
        // The parent drops the last folder from a path ending in a backslash. The root's parent is
        // the root, and "x..y" is an ordinary name, not a step up.
        EXPECT_EQ(row.parent, ParentFolder(row.folder));
    }
    // Only the exact ".." text marks the parent row; a name that merely contains two dots does
    // not.
    EXPECT_TRUE(IsParentRow({L"..", L"\\"}));
    EXPECT_FALSE(IsParentRow({L"\\a..b\\", L"\\"}));
}

}  // namespace
