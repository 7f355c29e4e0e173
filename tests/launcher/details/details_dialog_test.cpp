// The details dialog run modally and driven by messages: its list with break-marker rows and
// the items' pictures, the buttons' effect on the stored items and rows, the dialogs it opens,
// its menu, its guard values, and a picture of it beside the programs.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "archive_fixtures.h"
#include "details_dialog.h"
#include "details_dialog_ids.h"
#include "details_fixture.h"
#include "details_list.h"
#include "dialog_keys.h"
#include "registry_calls.h"
#include "device_state/device_section.h"
#include "dialog_snapshot.h"
#include "file_bytes.h"
#include "screen/file_dialog.h"
#include "import_patch.h"
#include "item_store.h"
#include "launcher_item.h"
#include "launcher_view.h"
#include "picker_dialog_ids.h"
#include "owners/raii.h"
#include "registry_sandbox.h"
#include "settings_dialogs_res.h"
#include "shell.h"
#include "translation.h"
#include "view_entry.h"

namespace {

// Every row shows the entry at its own position: the list gives that entry's title as the
// row's text (a marker's is empty).
bool RowsFollowPositions(HWND dialog, LauncherView& view) {
    for (int i = 0; i < RowCount(dialog); ++i) {
        const ViewEntry* entry = view.ItemAt(i);
        if (!entry || RowText(dialog, i) != (entry->item ? entry->item->Title() : L"")) return false;
    }
    return true;
}

bool IsDialogOf(HWND dialog, int controlId) { return GetDlgItem(dialog, controlId) != nullptr; }

std::wstring TempPath(const wchar_t* name) {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + name;
}

// The file dialogs pick `path`, as the person would.
void PickFile(const std::wstring& path) {
    seams::SetFileDialogHook([path](OPENFILENAMEW& record, bool) {
        wcsncpy(record.lpstrFile, path.c_str(), record.nMaxFile - 1);
        return TRUE;
    });
}

// `name` in the temporary folder, which the file dialogs pick.
std::wstring PickedFile(const wchar_t* name) {
    const std::wstring path = TempPath(name);
    PickFile(path);
    return path;
}

// A settings file as UTF-16 text, its byte order mark first, and written back as it is.
std::wstring ReadWideText(const std::wstring& path) {
    const std::vector<BYTE> bytes = ReadFileBytes(path);
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()),
                        bytes.size() / sizeof(wchar_t));
}
void WriteWideText(const std::wstring& path, const std::wstring& text) {
    const BYTE* data = reinterpret_cast<const BYTE*>(text.data());
    WriteFileBytes(path, std::vector<BYTE>(data, data + text.size() * sizeof(wchar_t)));
}

class DetailsDialogTest : public FiveItemsInTwoRowsTest {
protected:
    INT_PTR Run(std::function<void(HWND)> whileOpen) {
        CMovarinLauncherPropertiesDlg dialog(&view);
        return RunModal(dialog, std::move(whileOpen));
    }
    // Deletes the first two items, then imports the file exported before: the list shows the
    // five items and the marker again.
    void DeleteTwoAndImportBack(HWND dialog) {
        SelectRow(dialog, 0);
        Click(dialog, IDC_DETAILS_DELETE);
        Click(dialog, IDC_DETAILS_DELETE);
        EXPECT_EQ(4, RowCount(dialog));
        AnswerMessageBoxes(IDNO);
        SendMessageW(dialog, WM_COMMAND, IDM_DETAILS_EXPORT_IMPORT, 0);
        EXPECT_EQ(6, RowCount(dialog)) << "the imported list with its marker";
    }
    LauncherView view;
};

TEST_F(DetailsDialogTest, MovesAnItemIntoTheRowAboveAndSavesOnClose) {
    const DWORD counter = Setting(L"cfgid", 0);
    HWND shown = nullptr;
    const INT_PTR result = Run([&](HWND dialog) {
        shown = dialog;
        EXPECT_EQ(L"Movarin Launcher", TextOf(dialog));
        ASSERT_EQ(6, RowCount(dialog)) << "five items and one break marker";
        EXPECT_EQ(HandleToLong(dialog), LONG(Setting(L"DialogDetailsLastHWnd")));
        EXPECT_NE(0u, Setting(L"DialogDetailsLastTimer", 0));
        PumpFor(150);
        EXPECT_TRUE(FillsPhoneScreen(dialog));
        EXPECT_TRUE(SaveDialogSnapshot(dialog, L"launcher_details_dialog"));

        SelectRow(dialog, 3);  // C, first item of the second row
        Click(dialog, IDC_DETAILS_UP);
        EXPECT_EQ(2, SelectedRow(dialog));
        Click(dialog, IDC_DETAILS_UP);  // C and B change places in the store
        EXPECT_EQ(1, SelectedRow(dialog));
        Click(dialog, IDC_DETAILS_DOWN);
        Click(dialog, IDC_DETAILS_DOWN);  // back over the marker into the second row
        EXPECT_EQ(3, SelectedRow(dialog));
        EXPECT_TRUE(RowsFollowPositions(dialog, view));
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(L"A B C D E", StoredTitles());
    EXPECT_EQ(2u, Setting(L"LineBreak0"));
    EXPECT_GT(Setting(L"cfgid", 0), counter);
    EXPECT_FALSE(IsWindow(shown));
    EXPECT_EQ(0u, Setting(L"DialogDetailsLastHWnd"));
    EXPECT_EQ(0u, Setting(L"DialogDetailsLastTimer"));
}

TEST_F(DetailsDialogTest, MovingOverTheMarkerChangesTheRowOnly) {
    Run([&](HWND dialog) {
        SelectRow(dialog, 1);  // B
        Click(dialog, IDC_DETAILS_DOWN);
        EXPECT_EQ(2, SelectedRow(dialog));
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(L"A B C D E", StoredTitles());
    EXPECT_EQ(1u, Setting(L"LineBreak0"));
}

// The list shows what each item is: a battery's row draws the default picture of its kind
// from the image pack, not the picture of its charge, and no value strip over it.
TEST_F(DetailsDialogTest, RowsShowTheDefaultPictureWithoutTheValue) {
    device::Section power(L"Power");
    power.WriteDword(L"BatteryLifePercent", 100);
    power.WriteDword(L"ACLineStatus", 0);
    ScratchFolder install;
    std::vector<std::pair<std::string, Bytes>> pictures;
    for (const std::string size : {"16", "32", "64"}) {
        const int side = std::stoi(size);
        pictures.push_back({"std_bat-50_" + size + "_1.bmp", SolidBmp(side, side, 0xFF0000FF)});
        pictures.push_back({"std_bat-100_" + size + "_1.bmp", SolidBmp(side, side, 0xFFFF0000)});
    }
    WriteBytes(install.Path(L"std.tgl"), MakeTblPack(pictures).bytes);
    testreg::WriteString(HKEY_CURRENT_USER, kInstallKey, L"InstallFolder", install.path());
    {
        ItemStore store;
        store.Items().push_back(std::make_unique<LauncherItem>(
            kKindBattery, L"MovarinBattery", L"Battery", L"", L"", &store));
        ASSERT_EQ(S_OK, store.SaveItemList(true));
    }
    StoreRows(1, {});
    std::vector<COLORREF> square;
    Run([&](HWND dialog) {
        HWND list = List(dialog);
        UpdateWindow(list);
        RECT row = {};
        ListView_GetItemRect(list, 0, &row, LVIR_BOUNDS);
        raii::WindowDC dc(list);
        // Down the middle of the square at the row's left edge: its top, centre and bottom.
        const int side = row.bottom - row.top;
        for (int y : {row.top + 2, row.top + side / 2, row.bottom - 3})
            square.push_back(GetPixel(dc.get(), row.left + side / 2, y));
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(std::vector<COLORREF>(3, RGB(0, 0, 0xFF)), square);
}

TEST_F(DetailsDialogTest, DeleteSelectsTheFollowingRow) {
    Run([&](HWND dialog) {
        SelectRow(dialog, 1);  // B
        Click(dialog, IDC_DETAILS_DELETE);
        EXPECT_EQ(5, RowCount(dialog));
        EXPECT_EQ(1, SelectedRow(dialog)) << "the marker that followed B";
        EXPECT_TRUE(RowsFollowPositions(dialog, view));
        Click(dialog, IDC_DETAILS_DELETE);  // the marker: the two rows join
        EXPECT_EQ(4, RowCount(dialog));
        SelectRow(dialog, 3);  // E, the last row
        Click(dialog, IDC_DETAILS_DELETE);
        EXPECT_EQ(3, RowCount(dialog));
        EXPECT_EQ(-1, SelectedRow(dialog));
        // Nothing selected: Delete does nothing.
        Click(dialog, IDC_DETAILS_DELETE);
        EXPECT_EQ(3, RowCount(dialog));
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(L"A C D", StoredTitles());
    EXPECT_EQ(1u, Setting(L"Lines"));
    EXPECT_EQ(DWORD(-1), Setting(L"LineBreak0"));
}

// A thousand items with their row markers: deleting the first row leaves every row drawing
// the entry at its own place, the last ones too (none left out, none blank).
TEST_F(DetailsDialogTest, DeletingTheFirstOfOverAThousandRowsKeepsEveryItemShown) {
    std::wstring titles;
    for (int i = 0; i < 1000; ++i) titles += L"I" + std::to_wstring(i) + L" ";
    StoreItems(titles);
    StoreRows(3, {400, 400});
    Run([&](HWND dialog) {
        ASSERT_EQ(1002, RowCount(dialog)) << "a thousand items and two markers";
        SelectRow(dialog, 0);
        Click(dialog, IDC_DETAILS_DELETE);
        EXPECT_EQ(1001, RowCount(dialog));
        EXPECT_EQ(L"I1", RowText(dialog, 0));
        EXPECT_EQ(L"I999", RowText(dialog, 1000));
        EXPECT_TRUE(RowsFollowPositions(dialog, view));
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(titles.substr(3, titles.size() - 4), StoredTitles());
}

// Counts, on this thread while it lives, the list messages that handle one row each
// (insert, set, get, delete) and this program's reads of registry values.
class RowAndReadCount {
public:
    RowAndReadCount() {
        count_ = this;
        hook_.reset(SetWindowsHookExW(WH_CALLWNDPROC, &Sent, nullptr, GetCurrentThreadId()));
        HMODULE advapi = GetModuleHandleW(L"advapi32.dll");
        original_ = reinterpret_cast<decltype(original_)>(
            reinterpret_cast<void*>(GetProcAddress(advapi, "RegQueryValueExW")));
        if (original_) patched_ = PatchImports(reinterpret_cast<void*>(original_),
                                               reinterpret_cast<void*>(&Read));
    }
    ~RowAndReadCount() {
        if (patched_) PatchImports(reinterpret_cast<void*>(&Read), reinterpret_cast<void*>(original_));
        hook_.reset();
        count_ = nullptr;
    }
    bool Watching() const { return hook_ && patched_ > 0; }
    void Reset() { rowMessages = reads = 0; }
    long rowMessages = 0;
    long reads = 0;

private:
    static LRESULT CALLBACK Sent(int code, WPARAM wParam, LPARAM lParam) {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && count_ &&
            (sent->message == LVM_INSERTITEMW || sent->message == LVM_SETITEMW ||
             sent->message == LVM_GETITEMW || sent->message == LVM_DELETEITEM))
            ++count_->rowMessages;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static LONG WINAPI Read(HKEY key, const wchar_t* name, DWORD* reserved, DWORD* type,
                            BYTE* data, DWORD* size) {
        if (count_) ++count_->reads;
        return original_(key, name, reserved, type, data, size);
    }
    static inline RowAndReadCount* count_ = nullptr;
    static inline LONG(WINAPI* original_)(HKEY, const wchar_t*, DWORD*, DWORD*, BYTE*,
                                          DWORD*) = nullptr;
    raii::UniqueHook hook_;
    int patched_ = 0;
};

// Opened over the panel's view, which holds the stored list already, the dialog shows 3,000
// items without reading the list again and without handing its list a row at a time; a
// Delete of the first item writes the slots that shift and tells the list its new count.
TEST_F(DetailsDialogTest, ALongListOpensAndDeletesAtTheCostOfItsRows) {
    constexpr int kItems = 3000;
    const std::wstring titles = StoreNumberedItems(kItems);
    view.Rebuild();
    RowAndReadCount count;
    ASSERT_TRUE(count.Watching());
    Run([&](HWND dialog) {
        EXPECT_EQ(kItems, RowCount(dialog));
        // Opening: the settings and the guard's values, not seven values an item.
        EXPECT_LT(count.reads, kItems / 10);
        EXPECT_LT(count.rowMessages, 10);
        SelectRow(dialog, 0);
        count.Reset();
        Click(dialog, IDC_DETAILS_DELETE);
        EXPECT_EQ(kItems - 1, RowCount(dialog));
        EXPECT_EQ(0, SelectedRow(dialog));
        EXPECT_EQ(L"I1", RowText(dialog, 0));
        EXPECT_EQ(L"I" + std::to_wstring(kItems - 1), RowText(dialog, kItems - 2));
        // Each shifted slot is read once as it is stored now, its values enumerated together,
        // not asked for one by one.
        EXPECT_LT(count.reads, kItems / 10);
        EXPECT_LT(count.rowMessages, 10);
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(titles.substr(3, titles.size() - 4), StoredTitles());
}

// Opened as Tilerun opens it, on a view of its own, the dialog reads the items of the rows it
// shows, not every stored item: its registry calls do not grow with the list. The rows then
// shown, at the top and after a jump to the end, show their stored titles.
TEST_F(DetailsDialogTest, OpeningOnANewViewReadsOnlyTheRowsShown) {
    long calls[2] = {};
    const int sizes[2] = {200, 2000};
    for (int s = 0; s < 2; ++s) {
        StoreNumberedItems(sizes[s]);
        RegistryCallCount count;
        ASSERT_TRUE(count.Watching());
        LauncherView fresh;
        CMovarinLauncherPropertiesDlg dialog(&fresh);
        RunModal(dialog, [&](HWND shown) {
            calls[s] = count.Count();
            EXPECT_EQ(sizes[s], RowCount(shown));
            EXPECT_EQ(L"I0", RowText(shown, 0));
            SelectRow(shown, sizes[s] - 1);
            ListView_EnsureVisible(List(shown), sizes[s] - 1, FALSE);
            UpdateWindow(shown);
            EXPECT_EQ(L"I" + std::to_wstring(sizes[s] - 1), RowText(shown, sizes[s] - 1));
            PostMessageW(shown, WM_COMMAND, IDCANCEL, 0);
        });
    }
    EXPECT_LT(calls[1], calls[0] + 100) << calls[0] << " registry calls at 200 items, "
                                        << calls[1] << " at 2000";
}

// 1,200 documents of one folder picked at once reach the launcher, and closing the details
// dialog keeps every one of them.
TEST_F(DetailsDialogTest, PickingOverAThousandDocumentsKeepsThemAll) {
    const std::wstring folder = L"C:\\DetailsTest\\Documents\\Letters";
    CreateDirectoryW(folder.c_str(), nullptr);
    constexpr int kLetters = 1200;
    for (int i = 0; i < kLetters; ++i) {
        const std::wstring path = folder + L"\\letter" + std::to_wstring(1000 + i) + L".txt";
        raii::UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                            0, nullptr));
        ASSERT_TRUE(file);
    }
    HWND details = nullptr;
    int listed = 0;
    Run([&](HWND dialog) {
        if (!details) {
            details = dialog;
            Click(dialog, IDC_DETAILS_ADD);
            listed = RowCount(dialog);
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        // The picker: Enter on the folder's header checks the whole group.
        HWND list = GetDlgItem(dialog, IDC_PICKER_LIST);
        LVFINDINFOW find = {};
        find.flags = LVFI_STRING;
        find.psz = L"Letters";
        const int header = ListView_FindItem(list, -1, &find);
        EXPECT_GE(header, 0);
        ListView_SetItemState(list, header, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
        NMLVKEYDOWN key = {};
        key.hdr = {list, UINT_PTR(IDC_PICKER_LIST), UINT(LVN_KEYDOWN)};
        key.wVKey = VK_RETURN;
        SendMessageW(dialog, WM_NOTIFY, IDC_PICKER_LIST, reinterpret_cast<LPARAM>(&key));
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    for (int i = 0; i < kLetters; ++i)
        DeleteFileW((folder + L"\\letter" + std::to_wstring(1000 + i) + L".txt").c_str());
    RemoveDirectoryW(folder.c_str());
    // The items the picker does not offer (A to E) stay: the user unticked none of them.
    EXPECT_EQ(kLetters + 5 + 1, listed) << "every letter, A to E and the row marker";
    ItemStore store;
    ItemList stored;
    store.LoadItemList(stored, -1);
    std::vector<std::wstring> titles, expected = {L"A", L"B", L"C", L"D", L"E"};
    for (const auto& item : stored) titles.push_back(item->Title());
    for (int i = 0; i < kLetters; ++i)
        expected.push_back(L"letter" + std::to_wstring(1000 + i) + L".txt");
    std::sort(titles.begin(), titles.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_TRUE(titles == expected) << titles.size() << " stored";
}

TEST_F(DetailsDialogTest, EditOpensTheRowAboveAMarkerOrTheItem) {
    StoreRows(3, {1, 2});  // A | B C | D E
    PutSetting(L"row1-GapX", 3);
    PutSetting(L"row2-GapX", 7);
    std::vector<std::wstring> opened;
    HWND details = nullptr;
    Run([&](HWND dialog) {
        if (!details) {
            details = dialog;
            ASSERT_EQ(7, RowCount(dialog));
            SelectRow(dialog, 4);  // the marker below B C
            Click(dialog, IDC_DETAILS_EDIT);
            SelectRow(dialog, 2);  // B
            Click(dialog, IDC_DETAILS_EDIT);
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        if (IsDialogOf(dialog, IDC_ROW_ALIGN))
            opened.push_back(L"row settings, gap " + TextOf(GetDlgItem(dialog, IDC_ROW_GAPX)));
        if (IsDialogOf(dialog, IDC_EDIT_NAME))
            opened.push_back(L"edit " + TextOf(GetDlgItem(dialog, IDC_EDIT_NAME)));
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    // The marker below "B C" ends the second row.
    EXPECT_EQ((std::vector<std::wstring>{L"row settings, gap 7", L"edit B"}), opened);
}

TEST_F(DetailsDialogTest, AnEmptyLauncherOpensThePickerAtOnce) {
    testreg::DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
    PutSetting(L"LanguageID", 1033);
    int pickers = 0;
    HWND details = nullptr;
    Run([&](HWND dialog) {
        if (!details) {
            details = dialog;
            return;
        }
        EXPECT_TRUE(IsDialogOf(dialog, IDC_PICKER_LIST));
        ++pickers;
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        PostMessageW(details, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(1, pickers);
}

TEST_F(DetailsDialogTest, MenuShowsTheDesktopEntryOnlyWithAProductName) {
    // The table's texts show in any language but English.
    PutSetting(L"LanguageID", 1049);
    SetCachedLanguage(1049);
    for (const wchar_t* product : {L"", L"Movarin Desktop Suite"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(product)));
        testreg::WriteString(HKEY_CURRENT_USER, kInstallKey, L"ProductName", product);
        Run([&](HWND dialog) {
            HMENU menu = reinterpret_cast<HMENU>(
                SendMessageW(MenuBarOf(dialog), SHCMBM_GETSUBMENU, 0, IDM_DETAILS_MENU));
            ASSERT_NE(nullptr, menu);
            wchar_t text[128] = {};
            const int found = GetMenuStringW(menu, IDM_DETAILS_DESKTOP, text, 128, MF_BYCOMMAND);
            if (*product)
                EXPECT_STREQ(product, text);
            else
                EXPECT_EQ(0, found);
            GetMenuStringW(menu, IDM_DETAILS_EXPORT_IMPORT, text, 128, MF_BYCOMMAND);
            EXPECT_STREQ(L"Save or load settings", text);
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
    }
}

TEST_F(DetailsDialogTest, ActionKeyOnSmartphoneRunsTheFocusedButton) {
    SetPlatform(L"Smartphone");
    int options = 0;
    HWND details = nullptr;
    const INT_PTR result = Run([&](HWND dialog) {
        if (details) {
            EXPECT_TRUE(IsDialogOf(dialog, IDC_OPT_LINES));
            ++options;
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        details = dialog;
        SetFocus(GetDlgItem(dialog, IDC_DETAILS_OPTIONS));
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(IsWindowVisible(dialog)) << "the details dialog stays open";
        // The list's edges lead to the buttons.
        SelectRow(dialog, 0);
        SetFocus(List(dialog));
        SendMessageW(List(dialog), WM_KEYDOWN, VK_UP, 0);
        EXPECT_EQ(GetDlgItem(dialog, IDC_DETAILS_DOWN), GetFocus());
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(1, options);
    EXPECT_EQ(IDCANCEL, result);
}

// The action key on a highlighted row of a Smartphone edits the row's item, or on a marker the
// row above it, through the dialog manager as a key press goes. Before: the dialog manager
// turned it into OK, which runs only a focused button, so nothing happened.
TEST_F(DetailsDialogTest, ActionKeyOnARowEditsIt) {
    SetPlatform(L"Smartphone");
    StoreRows(3, {1, 2});  // A | B C | D E
    const RowAction cases[] = {{"an item", 2, IDC_EDIT_NAME}, {"a marker", 4, IDC_ROW_ALIGN}};
    for (const RowAction& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<bool> opened;
        Run(EnterOnListRow(IDC_DETAILS_LIST, c.row, c.control, &opened));
        EXPECT_EQ(std::vector<bool>{true}, opened);
    }
}

TEST_F(DetailsDialogTest, OkClosesOnPocketPc) {
    const INT_PTR result = Run([&](HWND dialog) {
        SelectRow(dialog, 3);
        Click(dialog, IDC_DETAILS_UP);
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(3u, Setting(L"LineBreak0"));
}

TEST_F(DetailsDialogTest, ImportFromTheMenuRefillsTheList) {
    const std::wstring file = PickedFile(L"details-import.tgl");
    // The table's texts show in any language but English.
    PutSetting(L"LanguageID", 1049);
    SetCachedLanguage(1049);
    AnswerMessageBoxes(IDYES);
    Run([&](HWND dialog) {
        SendMessageW(dialog, WM_COMMAND, IDM_DETAILS_EXPORT_IMPORT, 0);
        DeleteTwoAndImportBack(dialog);
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    DeleteFileW(file.c_str());
    // The question, the export's report, the question again, the import's report.
    ASSERT_EQ(4u, boxes.size());
    EXPECT_EQ(L"Click \"Yes\" for export. Click \"No\" for import.", boxes[0].text);
    EXPECT_EQ(L"Movarin Launcher", boxes[0].caption);
    EXPECT_EQ(UINT(MB_YESNOCANCEL | MB_ICONQUESTION), boxes[0].type);
    EXPECT_EQ(L"Settings saved.", boxes[1].text);
    EXPECT_EQ(L"Import completed successful.", boxes[3].text);
    EXPECT_EQ(L"A B C D E", StoredTitles());
}

// An import reaches a running panel: "cfgid" moves by one for the whole file, so that the
// panel's next timer shows the imported list; importing the same file again changes nothing
// and leaves the counter.
TEST_F(DetailsDialogTest, AnImportThatChangesTheListRaisesTheCounterOnce) {
    const std::wstring file = PickedFile(L"details-panel.tgl");
    AnswerMessageBoxes(IDYES);
    Run([&](HWND dialog) {
        SendMessageW(dialog, WM_COMMAND, IDM_DETAILS_EXPORT_IMPORT, 0);
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    StoreItems(L"X Y");
    LauncherView panel;
    panel.Rebuild();
    ASSERT_EQ(L"X Y", Entries(panel)) << "the panel shows the list before";
    const DWORD counter = Setting(L"cfgid");

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "the file differs" : "the same file again");
        AnswerMessageBoxes(IDNO);
        Run([&](HWND dialog) {
            SendMessageW(dialog, WM_COMMAND, IDM_DETAILS_EXPORT_IMPORT, 0);
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(L"Import completed successful.", boxes.back().text);
        EXPECT_EQ(counter + 1, Setting(L"cfgid"));
        EXPECT_EQ(round == 0 ? 1 : 0, panel.Refresh()) << "the panel's timer";
        EXPECT_EQ(L"A B C D E", Entries(panel));
    }
    DeleteFileW(file.c_str());
}

}  // namespace

// A settings file cut short (in its last string, as a copy that stopped halfway leaves it) or
// one naming a key the registry cannot make is refused whole: the import says why, and the
// list and every stored setting stay as they were.
TEST_F(DetailsDialogTest, ImportOfACutOrUnusableFileChangesNothing) {
    const std::wstring file = PickedFile(L"details-import-bad.tgl");
    AnswerMessageBoxes(IDYES);
    Run([&](HWND dialog) {
        SendMessageW(dialog, WM_COMMAND, IDM_DETAILS_EXPORT_IMPORT, 0);
        const std::wstring exported = ReadWideText(file);
        // The last string line loses its closing quote and all after it.
        const size_t lastString = exported.rfind(L"\"=\"");
        ASSERT_NE(std::wstring::npos, lastString);
        const std::wstring cut = exported.substr(0, exported.find(L"\r\n", lastString) - 1);
        const std::wstring longKey = exported +
            L"[HKEY_CURRENT_USER\\Software\\Movarin\\Launcher\\New\\" + std::wstring(300, L'k') +
            L"]\r\n\"x\"=dword:00000001\r\n";
        SelectRow(dialog, 0);
        Click(dialog, IDC_DETAILS_DELETE);  // differs from the file now
        const int rowsShown = RowCount(dialog);
        struct Row {
            const char* what;
            std::wstring text;
            const wchar_t* reason;
        };
        // A copy that broke off halfway and was zero-filled, or a NUL inside a line.
        std::wstring zeroFilled = exported.substr(0, exported.size() / 2);
        zeroFilled.resize(exported.size(), L'\0');
        std::wstring nulInside = exported;
        nulInside[nulInside.rfind(L"\"=") - 1] = L'\0';
        const Row rows[] = {
            {"cut in its last string", cut, L"is cut short: its last line "},
            {"a key too long to make", longKey, L", which cannot be made: "},
            {"zero-filled past where it broke off", zeroFilled, L"a NUL character"},
            {"a NUL inside a line", nulInside, L"a NUL character"},
            {"a name longer than the registry allows",
             exported + L"\"" + std::wstring(16384, L'n') + L"\"=dword:00000001\r\n",
             L": a value name longer than the registry allows."},
            {"a line of no known form", exported + L"\"Lines\"=dword:0000003\r\n",
             L"is refused at the line \"Lines\"=dword:0000003: no value of a known form."},
            {"another product's key",
             exported + L"[HKEY_CURRENT_USER\\Software\\Movarin\\Dialer]\r\n\"x\"=\"y\"\r\n",
             L": a key outside HKEY_CURRENT_USER\\Software\\Movarin\\Launcher."},
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.what);
            WriteWideText(file, row.text);
            testreg::Tree before;
            testreg::CollectTree(HKEY_CURRENT_USER, L"Software\\Movarin\\Launcher", &before);
            boxes.clear();
            AnswerMessageBoxes(IDNO);
            SendMessageW(dialog, WM_COMMAND, IDM_DETAILS_EXPORT_IMPORT, 0);
            ASSERT_EQ(2u, boxes.size()) << "the question and the import's report";
            const std::wstring& report = boxes[1].text;
            EXPECT_EQ(0u, report.find(L"Import failed.File " + file))
                << testing::PrintToString(report);
            EXPECT_NE(std::wstring::npos, report.find(row.reason))
                << testing::PrintToString(report);
            EXPECT_EQ(UINT(MB_ICONHAND), boxes[1].type);
            testreg::Tree after;
            testreg::CollectTree(HKEY_CURRENT_USER, L"Software\\Movarin\\Launcher", &after);
            EXPECT_EQ(before, after);
            EXPECT_EQ(rowsShown, RowCount(dialog));
        }
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    DeleteFileW(file.c_str());
    EXPECT_EQ(L"B C D E", StoredTitles());
}

// Registry names ignore case: a file whose sections name the launcher's key in capitals is the
// launcher's file, and its import restores the list.
TEST_F(DetailsDialogTest, AFileNamingTheKeyInCapitalsImports) {
    const std::wstring file = PickedFile(L"details-import-capitals.tgl");
    AnswerMessageBoxes(IDYES);
    Run([&](HWND dialog) {
        SendMessageW(dialog, WM_COMMAND, IDM_DETAILS_EXPORT_IMPORT, 0);
        std::wstring text = ReadWideText(file);
        const std::wstring key = L"[HKEY_CURRENT_USER\\Software\\Movarin\\Launcher";
        for (size_t at = text.find(key); at != std::wstring::npos; at = text.find(key, at))
            text.replace(at, key.size(), L"[HKEY_CURRENT_USER\\SOFTWARE\\MOVARIN\\LAUNCHER");
        WriteWideText(file, text);
        DeleteTwoAndImportBack(dialog);
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    DeleteFileW(file.c_str());
    ASSERT_EQ(4u, boxes.size());
    EXPECT_EQ(L"Import completed successful.", boxes[3].text);
    EXPECT_EQ(L"A B C D E", StoredTitles());
}

// An export of a list whose file the import would refuse for its size says it failed and why,
// and the file of an earlier export that it would have replaced stays as it was.
TEST_F(DetailsDialogTest, AnExportTheImportWouldRefuseFailsAndKeepsThePreviousFile) {
    const std::wstring file = TempPath(L"details-export-large.tgl");
    DeleteFileW(file.c_str());
    PickFile(file);
    // 1200 programs of 3400-character titles: a little more than eight million bytes of
    // settings.
    std::wstring titles;
    for (int i = 0; i < 1200; ++i)
        titles += std::to_wstring(1000 + i) + std::wstring(3396, L'a' + i % 26) + L" ";
    AnswerMessageBoxes(IDYES);
    std::vector<BYTE> previous, after;
    Run([&](HWND dialog) {
        SendMessageW(dialog, WM_COMMAND, IDM_DETAILS_EXPORT_IMPORT, 0);
        previous = ReadFileBytes(file);
        StoreItems(titles);
        SendMessageW(dialog, WM_COMMAND, IDM_DETAILS_EXPORT_IMPORT, 0);
        after = ReadFileBytes(file);
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    DeleteFileW(file.c_str());
    // Each export's question and report.
    ASSERT_EQ(4u, boxes.size());
    EXPECT_EQ(L"Export completed successful.", boxes[1].text);
    const std::wstring& report = boxes[3].text;
    EXPECT_EQ(0u, report.find(L"Export failed.File " + file + L" would have length "))
        << testing::PrintToString(report);
    EXPECT_NE(std::wstring::npos,
              report.find(L" bytes. Length must be from 4 to 8000000 bytes", report.size() - 46))
        << testing::PrintToString(report);
    EXPECT_EQ(UINT(MB_ICONHAND), boxes[3].type);
    EXPECT_FALSE(previous.empty());
    EXPECT_TRUE(previous == after) << "the earlier export's file stays as it was";
}
