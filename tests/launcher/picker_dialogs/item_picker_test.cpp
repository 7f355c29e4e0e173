/*
 * Tests the item picker dialog by driving its list view through WM_NOTIFY and WM_COMMAND messages
 * and reading rows back as text, indent and check mark. The fixture seeds a launcher store,
 * registry keys and files, then RunModal or OpenItemPicker opens the picker and a callback acts
 * inside each modal dialog it shows. After the dialog closes, the tests compare what it returned,
 * the rows they captured, Modified() and Stored() with the expected catalogue and saved order.
 * Icon tests also watch the process's thread count, because the icons load on a thread of their
 * own.
 */
#include "item_picker_dialog.h"

#include <windows.h>
#include <commctrl.h>
#include <tlhelp32.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialog_ids.h"
#include "dialog_snapshot.h"
#include "modal_seam.h"
#include "other_program.h"
#include "picker_dialog_ids.h"
#include "picker_fixture.h"
#include "registry_sandbox.h"
#include "shell.h"
#include "test_hooks/test_seams.h"
#include "translation.h"

namespace {

// One list row as the tests compare it: equality covers all three fields, so a wrong indent or
// tick fails a whole vector compare.
struct Row {
    std::wstring text;
    int indent;
    bool checked;
    bool operator==(const Row& o) const {
        return text == o.text && indent == o.indent && checked == o.checked;
    }
};

// Lets gtest print a Row in failure messages instead of raw bytes.
void PrintTo(const Row& row, std::ostream* os) {
    *os << testing::PrintToString(row.text) << " indent " << row.indent
        << (row.checked ? " checked" : "");
}

HWND List(HWND dialog) { return GetDlgItem(dialog, IDC_PICKER_LIST); }

// Reads every row of the picker's list in display order. The text buffer holds 300 characters, so
// a longer row comes back cut short and must be matched by prefix. The state image index sits in
// bits 12 to 15 of the state, and a row counts as checked only when that index is 1.
std::vector<Row> Rows(HWND dialog) {
    HWND list = List(dialog);
    std::vector<Row> rows;
    for (int i = 0; i < ListView_GetItemCount(list); ++i) {
        wchar_t text[300] = {};
        LVITEMW item = {};
        item.mask = LVIF_TEXT | LVIF_INDENT | LVIF_STATE;
        item.stateMask = LVIS_STATEIMAGEMASK;
        item.iItem = i;
        item.pszText = text;
        item.cchTextMax = 300;
        ListView_GetItem(list, &item);
        rows.push_back({text, item.iIndent, (item.state >> 12) == 1});
    }
    return rows;
}

// Gives the index of the first row whose text matches exactly, or -1. Repeated texts such as
// "(Click to add)" always yield their first row.
int RowOf(HWND dialog, const std::wstring& text) {
    const std::vector<Row> rows = Rows(dialog);
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].text == text) return int(i);
    return -1;
}

// Reads the rows twice, once to find the row and once for its mark. A missing row counts as
// unchecked rather than failing.
bool Checked(HWND dialog, const std::wstring& text) {
    const int row = RowOf(dialog, text);
    return row >= 0 && Rows(dialog)[row].checked;
}

// Image index of one row. RowsWithLoadedIcons treats anything above 0 as a loaded icon.
int RowImage(HWND dialog, int row) {
    LVITEMW item = {};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    ListView_GetItem(List(dialog), &item);
    return item.iImage;
}

int RowsWithLoadedIcons(HWND dialog) {
    int loaded = 0;
    for (int i = 0; i < ListView_GetItemCount(List(dialog)); ++i)
        if (RowImage(dialog, i) > 0) ++loaded;  // image 0 is the placeholder
    return loaded;
}

// A tap on the row, as the list reports it: NM_CLICK with the tap's position.
void Tap(HWND dialog, int row) {
    // The label rectangle is read after scrolling, so the tap lands on the row as it is now shown.
    ListView_EnsureVisible(List(dialog), row, FALSE);  // one taps what one sees
    RECT rect = {};
    ListView_GetItemRect(List(dialog), row, &rect, LVIR_LABEL);
    NMITEMACTIVATE click = {};
    click.hdr.hwndFrom = List(dialog);
    click.hdr.idFrom = IDC_PICKER_LIST;
    click.hdr.code = NM_CLICK;
    click.iItem = row;
    // The point lies 2 pixels into the label, halfway down: a label from y 40 to 60 gives y 50.
    click.ptAction = {rect.left + 2, (rect.top + rect.bottom) / 2};
    // Sent straight to the dialog as the list would notify it, so no real mouse input or focus is
    // needed.
    SendMessageW(dialog, WM_NOTIFY, IDC_PICKER_LIST, reinterpret_cast<LPARAM>(&click));
}

// Marks the row selected, focused and as the selection mark without a notification the test sends
// itself; the tests follow it with IDOK or PressEnter, which act on that row.
void Select(HWND dialog, int row) {
    ListView_SetItemState(List(dialog), row, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetSelectionMark(List(dialog), row);
}

// Sends the list's Enter keydown to the dialog, the keyboard path that acts on the selected row.
void PressEnter(HWND dialog) {
    NMLVKEYDOWN key = {};
    key.hdr.hwndFrom = List(dialog);
    key.hdr.idFrom = IDC_PICKER_LIST;
    key.hdr.code = LVN_KEYDOWN;
    key.wVKey = VK_RETURN;
    SendMessageW(dialog, WM_NOTIFY, IDC_PICKER_LIST, reinterpret_cast<LPARAM>(&key));
}

// A WM_COMMAND with notification code 0 and no control handle, as a menu item or button press is
// delivered.
void Command(HWND dialog, UINT id) { SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

// The callback given to RunModal also runs for dialogs the picker opens; each of these tells them
// apart by a control only that dialog has.
bool IsBrowser(HWND dialog) { return GetDlgItem(dialog, IDC_BROWSE_FILES) != nullptr; }
bool IsUrlDialog(HWND dialog) { return GetDlgItem(dialog, IDC_URL_EDIT) != nullptr; }

// Counts the threads of this process from a system-wide snapshot, so tests can see the icon thread
// start and end.
int ThreadCount() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry = {sizeof(entry)};
    int count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
    CloseHandle(snapshot);
    return count;
}

// Titles of the Indicators group in the order the catalogue lists them.
const std::vector<std::wstring> kBuiltInTitles = {
    L"Ring/Vibro/Off", L"Bluetooth", L"WiFi", L"GSM", L"Missed calls", L"Mail", L"SMS",
    L"Battery", L"Memory", L"Flash card", L"Main Storage", L"Volume up", L"Volume down",
    L"Portrait/Landscape mode (to the left)", L"Flip screen",
    L"Portrait/Landscape mode (to the right)", L"Soft-reset", L"Turn off device"};

class ItemPickerTest : public PickerTest {
protected:
    // The launcher's items, the soft key, the browser's history and favourites, a Start Menu
    // and a My Documents tree.
    void Seed() {
        // Four stored items, one for each group that shows launcher items as checked: Custom
        // Files, URLs, Indicators and Movarin Launcher.
        Store({{kKindCustomFile, L"\\Apps\\tool.exe", L"tool", L""},
               {kKindWebSite, L"http://saved.example/", L"http://saved.example/", L""},
               {kKindBattery, L"MovarinBattery", L"Battery", L""},
               {kKindProgram, std::wstring(kStartMenu) + L"\\mail.lnk", L"mail", L""}});
        // A soft key's program and title, listed unchecked in Custom Files as "Calendar".
        const wchar_t softKey[] = L"Software\\Microsoft\\Today\\Keys\\112";
        testreg::WriteString(HKEY_CURRENT_USER, softKey, L"Open", L"\\Windows\\calendar.exe");
        testreg::WriteString(HKEY_CURRENT_USER, softKey, nullptr, L"Calendar");

        // Browser history values 0 to 5. The empty value 4 ends the reading, and value 3 repeats a
        // stored address that must not appear twice.
        const wchar_t history[] = L"Explorer\\AddressHistory";
        testreg::WriteString(HKEY_LOCAL_MACHINE, history, L"0", L"www.one.example");
        testreg::WriteString(HKEY_LOCAL_MACHINE, history, L"1", L"HTTP://Two.example/");
        testreg::WriteString(HKEY_LOCAL_MACHINE, history, L"2", L"https://three.example/");
        testreg::WriteString(HKEY_LOCAL_MACHINE, history, L"3", L"http://saved.example/");
        testreg::WriteString(HKEY_LOCAL_MACHINE, history, L"4", L"");
        testreg::WriteString(HKEY_LOCAL_MACHINE, history, L"5", L"never.example");  // after the gap

        // Points the favourites folder into the sandbox so the files written below are the ones
        // read.
        testreg::WriteString(HKEY_LOCAL_MACHINE, L"System\\Explorer\\Shell Folders", L"Favorites",
                             L"\\PickerTest\\Favorites");
        const std::wstring favourites = std::wstring(kTestRoot) + L"\\Favorites\\";
        WriteFile(favourites + L"News.url", "[InternetShortcut]\r\nURL=http://news.example/\r\n");
        // Blank lines before the URL line and a nested folder: still listed, as "Blog".
        WriteFile(favourites + L"Deep\\Blog.url", "\n\nURL=http://blog.example/\n");
        std::string late;
        for (int i = 0; i < 10; ++i) late += "Line" + std::to_string(i) + "\n";
        WriteFile(favourites + L"Late.url", late + "URL=http://late.example/\n");  // 11th line
        WriteFile(favourites + L"Shout.URL", "URL=http://shout.example/\n");  // not ".url"
        // Same address as history entry 0 once its prefix is added, so the catalogue shows no
        // "Again" row.
        WriteFile(favourites + L"Again.url", "URL=http://www.one.example\n");  // in the history

        WriteFile(std::wstring(kStartMenu) + L"\\mail.lnk");
        WriteFile(std::wstring(kStartMenu) + L"\\Games\\chess.lnk");
        WriteFile(std::wstring(kStartMenu) + L"\\Games\\icon.lnk");  // the folder's icon: no row
        WriteFile(std::wstring(kDocuments) + L"\\note.txt");
        WriteFile(std::wstring(kDocuments) + L"\\tool.exe");  // no document
        WriteFile(std::wstring(kDocuments) + L"\\Music\\song.mp3");
    }
};

// Pins down the full catalogue after Seed: group headers at indent 0 and their rows at indent 1,
// with exactly the stored items ticked.
TEST_F(ItemPickerTest, CatalogueListsEveryGroupWithTheLaunchersItemsChecked) {
    Seed();
    std::vector<Row> expected = {
        {L"Custom Files", 0, false}, {L"(Click to add)", 1, false}, {L"tool", 1, true},
        {L"Calendar", 1, false},
        {L"URLs", 0, false}, {L"(Click to add)", 1, false}, {L"http://saved.example/", 1, true},
        {L"http://www.one.example", 1, false},  // the prefix added in front
        {L"HTTP://Two.example/", 1, false},     // a prefix in capitals is one
        {L"https://three.example/", 1, false},  // a scheme of its own: no second prefix
        {L"News", 1, false}, {L"Blog", 1, false},
        {L"Indicators", 0, false}};
    // Only Battery is ticked, because only kKindBattery was stored.
    for (const std::wstring& title : kBuiltInTitles) expected.push_back({title, 1, title == L"Battery"});
    // Folders such as Games and Music become headers of their own at indent 0, each followed by
    // its entries.
    for (const Row& row : std::vector<Row>{
             {L"Movarin Launcher", 0, false}, {L"Movarin Launcher Options", 1, false},
             {L"mail", 1, true}, {L"Games", 0, false}, {L"chess", 1, false},
             {L"Control Panel", 0, false}, {L"Owner Information", 1, false},
             {L"Date and Time", 1, false}, {L"Power", 1, false}, {L"Memory", 1, false},
             {L"Sounds", 1, false},
             {L"My Documents", 0, false}, {L"note.txt", 1, false}, {L"Music", 0, false},
             {L"song.mp3", 1, false}})
        expected.push_back(row);

    CMovarinLauncherOptionsDlg picker;
    std::vector<Row> rows;
    std::wstring column;
    RunModal(picker, [&](HWND d) {
        rows = Rows(d);
        wchar_t text[100] = {};
        LVCOLUMNW info = {};
        info.mask = LVCF_TEXT;
        info.pszText = text;
        info.cchTextMax = 100;
        ListView_GetColumn(List(d), 0, &info);
        column = text;
        // The icons follow from the icon thread; the applets' come from their library.
        const int applet = RowOf(d, L"Owner Information");
        // The applet rows' icons come late, so the test waits up to 10000 for one before taking
        // the snapshot.
        EXPECT_TRUE(PumpUntil(10000, [&] { return RowImage(d, applet) > 0; }));
        EXPECT_TRUE(FillsPhoneScreen(d));
        SaveDialogSnapshot(d, L"item_picker");
        Command(d, IDCANCEL);
    });
    EXPECT_EQ(expected, rows);
    // The column title is compared with its trailing space.
    EXPECT_EQ(L"Please select icons ", column);
    // Closing with Cancel and nothing touched leaves the launcher unmodified.
    EXPECT_FALSE(picker.Modified());
}

// The device's "My Documents" is its own "\My Documents", where the main job keeps the
// phone's pictures, never a folder of the machine that runs the device.
TEST_F(ItemPickerTest, MyDocumentsIsTheDevicesOwnFolder) {
    // The file is written outside the sandbox root, under the device's own folder.
    UseDevicesDocuments();
    WriteFile(L"C:\\My Documents\\phone note.txt");
    CMovarinLauncherOptionsDlg picker;
    std::vector<Row> rows;
    RunModal(picker, [&](HWND d) {
        rows = Rows(d);
        Command(d, IDCANCEL);
    });
    // Everything from the header to the end must be that header and one file, so My Documents is
    // the last group and holds only this file.
    const auto group = std::find(rows.begin(), rows.end(), Row{L"My Documents", 0, false});
    ASSERT_NE(rows.end(), group);
    EXPECT_EQ((std::vector<Row>{{L"My Documents", 0, false}, {L"phone note.txt", 1, false}}),
              std::vector<Row>(group, rows.end()));
    // Removed by hand because the sandbox does not cover this path.
    DeleteFileW(L"C:\\My Documents\\phone note.txt");
}

// On Smartphone the OK key toggles the selected row and keeps the dialog open; the change is kept
// even though the dialog then closes with Cancel.
TEST_F(ItemPickerTest, SmartphoneActionKeyTogglesAndTheLeftKeySaves) {
    SetPlatform(L"Smartphone");
    Store({{kKindBattery, L"MovarinBattery", L"Battery", L""}});
    CMovarinLauncherOptionsDlg picker;
    std::vector<bool> marks;
    bool openAfterOk = false;
    bool controlPanel = true;
    const INT_PTR result = RunModal(picker, [&](HWND d) {
        controlPanel = RowOf(d, L"Control Panel") >= 0;
        Select(d, RowOf(d, L"Memory"));
        // Three presses on the same row flip its tick three times: on, off, on.
        for (int i = 0; i < 3; ++i) {
            Command(d, IDOK);
            marks.push_back(Checked(d, L"Memory"));
        }
        openAfterOk = IsWindow(d) && IsWindowVisible(d);
        Command(d, IDCANCEL);
    });
    EXPECT_FALSE(controlPanel) << "the control panel's applets are Pocket PC's";
    // The new Memory item is stored before the existing Battery item.
    EXPECT_EQ((std::vector<bool>{true, false, true}), marks);
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_TRUE(picker.Modified());
    const std::vector<std::pair<int, std::wstring>> stored = {
        {kKindMemory, L"MovarinMemory"}, {kKindBattery, L"MovarinBattery"}};
    EXPECT_EQ(stored, Stored());
}

// On Pocket PC the OK key saves and closes, and the dialog returns IDOK.
TEST_F(ItemPickerTest, PocketPcActionKeySavesAndCloses) {
    Store({{kKindBattery, L"MovarinBattery", L"Battery", L""}});
    CMovarinLauncherOptionsDlg picker;
    const INT_PTR result = RunModal(picker, [&](HWND d) {
        // Tapping the only ticked row unticks it, leaving nothing ticked.
        Tap(d, RowOf(d, L"Battery"));
        Command(d, IDOK);
    });
    EXPECT_EQ(IDOK, result);
    // Nothing of a listed kind is checked: the stored list empties to the setup item.
    const std::vector<std::pair<int, std::wstring>> stored = {{kKindProgram, kSetupItemFile}};
    EXPECT_EQ(stored, Stored());
}

// A header tap flips each item row of its group, ticked ones off and unticked ones on, ticks the
// header and leaves "(Click to add)" alone.
TEST_F(ItemPickerTest, HeaderFlipsEveryRowOfItsGroupButNotItsAddRow) {
    Seed();
    CMovarinLauncherOptionsDlg picker;
    int dialogsOpened = 0;
    std::vector<Row> group;
    RunModal(picker, [&](HWND d) {
        // The callback runs again for any nested dialog; such a dialog is closed at once and
        // counted, and the count must stay 1.
        if (++dialogsOpened > 1) return Command(d, IDCANCEL);  // no dialog may open
        const int header = RowOf(d, L"URLs");
        Tap(d, header);
        const std::vector<Row> rows = Rows(d);
        // Slices the rows from the URLs header up to the next header, Indicators.
        group.assign(rows.begin() + header, rows.begin() + RowOf(d, L"Indicators"));
        Command(d, IDCANCEL);
    });
    EXPECT_EQ(1, dialogsOpened);
    const std::vector<Row> expected = {
        {L"URLs", 0, true}, {L"(Click to add)", 1, false},
        {L"http://saved.example/", 1, false}, {L"http://www.one.example", 1, true},
        {L"HTTP://Two.example/", 1, true}, {L"https://three.example/", 1, true},
        {L"News", 1, true}, {L"Blog", 1, true}};
    EXPECT_EQ(expected, group);
    std::vector<std::wstring> webStored;
    // Only web addresses are kept, so their order can be checked apart from the rest of the store.
    for (const auto& [kind, file] : Stored())
        if (kind == kKindWebSite) webStored.push_back(file);
    EXPECT_EQ((std::vector<std::wstring>{L"http://www.one.example", L"HTTP://Two.example/",
                                         L"https://three.example/", L"http://news.example/",
                                         L"http://blog.example/"}),
              webStored)
        << "each new address goes in behind the one before it";
}

// Each case opens the picker on a store holding only Battery and answers the confirmation box
// differently, or never shows it.
TEST_F(ItemPickerTest, OnlyAChangeIsSavedAndUnselectAllCountsAsOne) {
    struct Case {
        const char* what;
        int answer;  // 0: no "Unselect all"
        bool modified;
        // How much ChangeCounter must rise; it rises only when the store is written.
        DWORD counterRise;
        std::vector<std::pair<int, std::wstring>> stored;
    } cases[] = {
        {"closed untouched", 0, false, 0, {{kKindBattery, L"MovarinBattery"}}},
        // Answered No, the list is saved as it was: nothing differs, nothing is written.
        {"unselect all, No", IDNO, true, 0, {{kKindBattery, L"MovarinBattery"}}},
        {"unselect all, Yes", IDYES, true, 1, {{kKindProgram, kSetupItemFile}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store({{kKindBattery, L"MovarinBattery", L"Battery", L""}});
        const DWORD counter = ChangeCounter();
        std::wstring asked;
        // Stands in for the message box: records "caption: text", checks that it asks Yes or No,
        // and returns the case's answer.
        seams::SetMessageBoxHook([&](HWND, const wchar_t* text, const wchar_t* caption, UINT type) {
            asked = std::wstring(caption) + L": " + text;
            EXPECT_EQ(UINT(MB_YESNO | MB_ICONQUESTION), type);
            return c.answer;
        });
        std::vector<Row> after;
        ItemStore launcher;
        // Runs inside the dialog that OpenItemPicker opens, before it returns.
        fw::SetModalDialogHook([&](HWND d) {
            if (c.answer) Command(d, IDM_PICKER_UNSELECT_ALL);
            after = Rows(d);
            Command(d, IDCANCEL);
        });
        // OpenItemPicker reports whether the launcher counts as modified; with No it reports true
        // even though nothing is written.
        EXPECT_EQ(c.modified, OpenItemPicker(launcher, nullptr));
        EXPECT_EQ(c.answer ? L"Movarin Launcher: Clear all selected icons ?" : L"", asked);
        // After Yes no row is ticked; otherwise the Battery row keeps its tick.
        EXPECT_EQ(c.answer == IDYES ? 0 : 1,
                  std::count_if(after.begin(), after.end(), [](const Row& r) { return r.checked; }));
        EXPECT_EQ(counter + c.counterRise, ChangeCounter());
        EXPECT_EQ(c.stored, Stored());
    }
}

// With "tool" current, each newly ticked item goes in right after it in the order it was ticked.
// Unticked items leave, and the rest keep their places.
TEST_F(ItemPickerTest, UncheckedItemsGoAndNewOnesFollowTheCurrentItem) {
    Seed();
    ItemStore launcher;
    launcher.SetCurrentIndex(0);  // "tool" is current in the launcher
    fw::SetModalDialogHook([&](HWND d) {
        // "mail" was stored, so this tap removes it.
        Tap(d, RowOf(d, L"mail"));  // in the launcher: taken out
        Select(d, RowOf(d, L"Memory"));
        // Select then Enter ticks Memory, the keyboard path rather than a tap.
        PressEnter(d);  // new: checked
        Tap(d, RowOf(d, L"note.txt"));
        Command(d, IDCANCEL);
    });
    EXPECT_TRUE(OpenItemPicker(launcher, nullptr));
    const std::vector<std::pair<int, std::wstring>> stored = {
        {kKindCustomFile, L"\\Apps\\tool.exe"},
        {kKindMemory, L"MovarinMemory"},
        {kKindDocument, std::wstring(kDocuments) + L"\\note.txt"},
        {kKindWebSite, L"http://saved.example/"},
        {kKindBattery, L"MovarinBattery"}};
    EXPECT_EQ(stored, Stored());
}

// A browser's address is as long as it is: one past any buffer's size is listed whole, and the
// history goes on after it.
TEST_F(ItemPickerTest, AHistoryAddressOfAnyLengthIsListedWholeAndTheHistoryGoesOn) {
    // 723 characters, well past the 300 that Rows reads back.
    const std::wstring longAddress = L"http://long.example/?q=" + std::wstring(700, L'a');
    const wchar_t history[] = L"Explorer\\AddressHistory";
    testreg::WriteString(HKEY_LOCAL_MACHINE, history, L"0", longAddress.c_str());
    testreg::WriteString(HKEY_LOCAL_MACHINE, history, L"1", L"http://after.example/");
    ItemStore launcher;
    fw::SetModalDialogHook([&](HWND d) {
        const std::vector<Row> rows = Rows(d);  // their texts end at 300 characters
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].text.rfind(L"http://long.example/", 0) == 0) Tap(d, int(i));
        Tap(d, RowOf(d, L"http://after.example/"));
        Command(d, IDCANCEL);
    });
    EXPECT_TRUE(OpenItemPicker(launcher, nullptr));
    const auto stored = Stored();
    // The stored address must be the full one, not the text shown in the list.
    EXPECT_NE(stored.end(), std::find(stored.begin(), stored.end(),
                                      std::make_pair(int(kKindWebSite), longAddress)));
    EXPECT_NE(stored.end(), std::find(stored.begin(), stored.end(),
                                      std::make_pair(int(kKindWebSite),
                                                     std::wstring(L"http://after.example/"))));
}

// Another program stores two items while the picker is open: one that the catalogue shows
// (unticked, as it was not stored when the picker opened) and one it does not. The user ticks
// a document and leaves: both of the other program's items stay, and the document goes in
// behind the current item. Before: the merge dropped every stored item without a ticked
// candidate.
TEST_F(ItemPickerTest, ItemsAnotherProgramStoredMeanwhileStay) {
    // Two items are written into the store while the picker is open, and the change counter is
    // raised.
    Seed();
    ItemStore launcher;
    launcher.SetCurrentIndex(0);
    const std::wstring chess = std::wstring(kStartMenu) + L"\\Games\\chess.lnk";
    fw::SetModalDialogHook([&](HWND d) {
        const std::wstring items = std::wstring(kSettingsKey) + L"\\default\\";
        const struct {
            const wchar_t* slot;
            std::wstring file;
            const wchar_t* title;
        } added[] = {{L"4", chess, L"chess"}, {L"5", L"\\Apps\\other.exe", L"other"}};
        for (const auto& item : added) {
            // Each item is written as type, file and title values under its own numbered slot.
            other_program::Stores(items + item.slot, L"type", DWORD(kKindProgram));
            other_program::Stores(items + item.slot, L"file", item.file);
            other_program::Stores(items + item.slot, L"title", item.title);
        }
        // The item count is raised to cover the two new slots.
        other_program::Stores(std::wstring(kSettingsKey) + L"\\default", L"cnt", 6);
        other_program::RaisesCounter(kSettingsKey);
        Tap(d, RowOf(d, L"note.txt"));
        Command(d, IDCANCEL);
    });
    EXPECT_TRUE(OpenItemPicker(launcher, nullptr));
    // The ticked document follows the current item "tool", and both items written meanwhile stay
    // at the end in slot order.
    const std::vector<std::pair<int, std::wstring>> stored = {
        {kKindCustomFile, L"\\Apps\\tool.exe"},
        {kKindDocument, std::wstring(kDocuments) + L"\\note.txt"},
        {kKindWebSite, L"http://saved.example/"},
        {kKindBattery, L"MovarinBattery"},
        {kKindProgram, std::wstring(kStartMenu) + L"\\mail.lnk"},
        {kKindProgram, chess},
        {kKindProgram, L"\\Apps\\other.exe"}};
    EXPECT_EQ(stored, Stored());
}

// Adds a file through the file browser and an address through the URL dialog twice. Added rows go
// in ticked, just below their group's "(Click to add)".
TEST_F(ItemPickerTest, AddedFilesAndAddressesAreCheckedRowsOfTheirGroups) {
    Seed();
    WriteFile(L"C:\\pick.exe");
    CMovarinLauncherOptionsDlg picker;
    std::vector<Row> customGroup, webGroup;
    int rowsBeforeRepeat = 0, rowsAfterRepeat = 0;
    const std::wstring address = L"http://new.example/";
    int urlDialogs = 0;
    RunModal(picker, [&](HWND d) {
        // Nested dialogs are answered here and return early, so the steps below run only for the
        // picker itself.
        if (IsBrowser(d)) return ChooseInBrowser(d, L"pick.exe");
        if (IsUrlDialog(d)) {
            ++urlDialogs;
            SetDlgItemTextW(d, IDC_URL_EDIT, address.c_str());
            return Command(d, IDC_SELECT);
        }
        Command(d, IDM_PICKER_ADD_FILE);
        // Tapping the URLs group's add row opens the URL dialog, as the menu command below does.
        Tap(d, RowOf(d, L"URLs") + 1);  // the group's "(Click to add)"
        rowsBeforeRepeat = int(Rows(d).size());
        // Entering an address the group already holds adds no row, but the dialog still opens,
        // which makes urlDialogs 2.
        Command(d, IDM_PICKER_ADD_URL);  // the same address again
        rowsAfterRepeat = int(Rows(d).size());
        const std::vector<Row> rows = Rows(d);
        customGroup.assign(rows.begin(), rows.begin() + RowOf(d, L"URLs"));
        // Four rows: the header, the add row, the new address and the stored one.
        webGroup.assign(rows.begin() + RowOf(d, L"URLs"), rows.begin() + RowOf(d, L"URLs") + 4);
        Command(d, IDCANCEL);
    });
    EXPECT_EQ(2, urlDialogs);
    EXPECT_EQ(rowsBeforeRepeat, rowsAfterRepeat) << "an address the group holds adds no row";
    const std::vector<Row> custom = {{L"Custom Files", 0, false}, {L"(Click to add)", 1, false},
                                     {L"pick", 1, true}, {L"tool", 1, true},
                                     {L"Calendar", 1, false}};
    EXPECT_EQ(custom, customGroup);
    const std::vector<Row> web = {{L"URLs", 0, false}, {L"(Click to add)", 1, false},
                                  {address, 1, true}, {L"http://saved.example/", 1, true}};
    EXPECT_EQ(web, webGroup);
    const auto stored = Stored();
    EXPECT_NE(stored.end(), std::find(stored.begin(), stored.end(),
                                      std::make_pair(int(kKindCustomFile), std::wstring(L"\\pick.exe"))));
    EXPECT_NE(stored.end(), std::find(stored.begin(), stored.end(),
                                      std::make_pair(int(kKindWebSite), address)));
}

// The icon thread gives every row the icon of its kind, as the rows of the launcher show it:
// group headers, additions, web addresses and indicators too, not only programs and applets.
// A row added later shows its icon at once.
TEST_F(ItemPickerTest, RowsShowTheIconsOfTheirKinds) {
    // Checks that rows of each kind get an icon, not only programs and applets, and that an added
    // row has one at once.
    Seed();
    const std::wstring address = L"http://new.example/";
    CMovarinLauncherOptionsDlg picker;
    std::vector<std::wstring> withoutIcon;
    int addedImage = -1;
    RunModal(picker, [&](HWND d) {
        if (IsUrlDialog(d)) {
            SetDlgItemTextW(d, IDC_URL_EDIT, address.c_str());
            return Command(d, IDC_SELECT);
        }
        // The thread walks the rows in order: once the setup item has its icon, so do the rows
        // above it.
        const int setup = RowOf(d, L"Movarin Launcher Options");
        // Waits up to 10000 for the setup row, which comes after every row checked below.
        EXPECT_TRUE(PumpUntil(10000, [&] { return RowImage(d, setup) > 0; }));
        for (const wchar_t* title :
             {L"Custom Files", L"(Click to add)", L"URLs", L"http://saved.example/", L"Indicators",
              L"Battery", L"Bluetooth", L"Volume up", L"Movarin Launcher"})
            if (RowImage(d, RowOf(d, title)) <= 0) withoutIcon.push_back(title);
        Command(d, IDM_PICKER_ADD_URL);
        // Read straight after the add, with no pumping, so the icon must already be set.
        addedImage = RowImage(d, RowOf(d, address));
        Command(d, IDCANCEL);
    });
    EXPECT_EQ(std::vector<std::wstring>{}, withoutIcon);
    EXPECT_GT(addedImage, 0);
}

TEST_F(ItemPickerTest, MenuTextsAreTranslated) {
    // Puts a cached language in force whose table the menu texts are looked up in.
    SetCachedLanguage(1049);  // English texts are shown as they are; the table has another
    CMovarinLauncherOptionsDlg picker;
    std::vector<std::wstring> menu;
    RunModal(picker, [&](HWND d) {
        HWND bar = MenuBarOf(d);
        // The picker's submenu is fetched from its menu bar, and each item is read by command id.
        HMENU sub = reinterpret_cast<HMENU>(SendMessageW(bar, SHCMBM_GETSUBMENU, 0, IDM_PICKER_MENU));
        for (UINT id : {IDM_PICKER_ADD_FILE, IDM_PICKER_ADD_URL, IDM_PICKER_UNSELECT_ALL}) {
            wchar_t text[100] = {};
            GetMenuStringW(sub, id, text, 100, MF_BYCOMMAND);
            menu.push_back(text);
        }
        Command(d, IDCANCEL);
    });
    EXPECT_EQ((std::vector<std::wstring>{L"Add custom file", L"Add web address", L"Unselect all"}),
              menu);
}

// Closing while the icon thread still walks the rows: the dialog waits for the thread's end,
// answering its messages, before the list and the candidates go.
TEST_F(ItemPickerTest, ClosingWhileIconsLoadEndsTheIconThreadFirst) {
    // 400 documents give the icon thread enough rows that it is still walking them when the picker
    // closes.
    for (int i = 0; i < 400; ++i)
        WriteFile(std::wstring(kDocuments) + L"\\doc" + std::to_wstring(i) + L".txt");
    {
        // A first picker lets the shell set up what it keeps for the process.
        CMovarinLauncherOptionsDlg warmUp;
        // Opening a picker once first lets the shell start its lasting threads, so threadsBefore
        // already counts them.
        RunModal(warmUp, [](HWND d) { Command(d, IDCANCEL); });
    }
    const int threadsBefore = ThreadCount();
    int loadedAtClose = 0, rows = 0, threadsWhileOpen = 0;
    CMovarinLauncherOptionsDlg picker;
    RunModal(picker, [&](HWND d) {
        threadsWhileOpen = ThreadCount();
        // Closes as soon as any icon has loaded, while most rows still wait for theirs.
        PumpUntil(10000, [&] { return RowsWithLoadedIcons(d) > 0; });
        loadedAtClose = RowsWithLoadedIcons(d);
        rows = int(Rows(d).size());
        Command(d, IDCANCEL);
    });
    EXPECT_GT(loadedAtClose, 0);
    EXPECT_LT(loadedAtClose, rows / 2) << "the thread was to be busy when the picker closed";
    // While open, the only extra thread is the icon thread.
    EXPECT_EQ(threadsBefore + 1, threadsWhileOpen);
    // Checked after RunModal returns, so the icon thread must be gone by the time the dialog has
    // closed.
    EXPECT_EQ(threadsBefore, ThreadCount()) << "the icon thread has ended";
}

}  // namespace
