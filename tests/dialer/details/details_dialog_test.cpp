// The dialer's details dialog run modally and driven by messages, with the stored list checked
// after each way of closing it.
#include <windows.h>
#include <commctrl.h>

#include "details_dialog.h"
#include "dialer_dialog_ids.h"
#include "dialer_fixture.h"
#include "dialog_driver.h"
#include "dialog_snapshot.h"
#include "shell.h"
#include "file_dialog.h"
#include "held_button_repeat.h"
#include "registry_sandbox.h"
#include "stored_list.h"
#include "test_seams.h"

namespace {

HWND List(HWND dialog) { return GetDlgItem(dialog, IDC_DIALER_LIST); }
int RowCount(HWND dialog) { return int(ListView_GetItemCount(List(dialog))); }
int SelectedRow(HWND dialog) { return int(ListView_GetNextItem(List(dialog), -1, LVNI_SELECTED)); }

void SelectRow(HWND dialog, int row) {
    HWND list = List(dialog);
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

class DetailsDialogTest : public DialerTest {
protected:
    void SetUp() override {
        DialerTest::SetUp();
        SetOption(L"LanguageID", 1033);
    }
    // The list as another run stored it, loaded as DoDetails loads it.
    void Store(int contacts, DWORD lines = 1) {
        StoreList(NumberedContacts(contacts));
        SetOption(L"Lines", lines);
        grid_->Load();
    }
    INT_PTR Run(std::function<void(HWND)> whileOpen) {
        CMovarinDialerOptionsDlg dialog(*grid_);
        return RunModal(dialog, std::move(whileOpen));
    }
    std::vector<std::wstring> GridNames() {
        std::vector<std::wstring> names;
        for (int i = 0; i < grid_->EntryCount(); ++i)
            names.push_back(grid_->EntryAt(i)->IsRowBreak() ? L"|" : grid_->EntryAt(i)->GetName());
        return names;
    }
};

TEST_F(DetailsDialogTest, ASeparatorEndsTheListAndDeletingItLosesNoEntry) {
    Store(3);
    const DWORD counter = Option(L"cfgid", 0);
    HWND shown = nullptr;
    const INT_PTR result = Run([&](HWND dialog) {
        shown = dialog;
        EXPECT_EQ(L"Movarin Dialer", TextOf(dialog));
        EXPECT_EQ(4, RowCount(dialog)) << "three entries and the row's separator";
        EXPECT_EQ(DWORD(HandleToLong(dialog)), Option(L"DialerOptionsLastHWnd"));
        EXPECT_NE(0u, Option(L"DialerOptionsLastTimer", 0));
        EXPECT_TRUE(FillsPhoneScreen(dialog));
        EXPECT_TRUE(SaveDialogSnapshot(dialog, L"dialer_details_dialog"));
        SelectRow(dialog, 3);
        Click(dialog, IDC_DIALER_DELETE);
        EXPECT_EQ(3, RowCount(dialog));
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ((std::vector<std::wstring>{L"Contact 1", L"Contact 2", L"Contact 3"}), StoredNames());
    EXPECT_EQ(1u, Option(L"Lines"));
    EXPECT_GT(Option(L"cfgid", 0), counter);
    EXPECT_FALSE(IsWindow(shown));
    EXPECT_EQ(0u, Option(L"DialerOptionsLastHWnd"));
    EXPECT_EQ(0u, Option(L"DialerOptionsLastTimer"));
}

TEST_F(DetailsDialogTest, AHeldMoveDownRepeatsFromTheEleventhTick) {
    Store(4);
    Run([&](HWND dialog) {
        SelectRow(dialog, 0);
        HWND down = GetDlgItem(dialog, IDC_DIALER_DOWN);
        SetCapture(down);
        for (int tick = 1; tick <= 10; ++tick)
            SendMessageW(dialog, WM_TIMER, HeldButtonRepeat::kTimerId, 0);
        EXPECT_EQ(L"Contact 1", grid_->EntryAt(0)->GetName()) << "held for ten ticks only";
        SendMessageW(dialog, WM_TIMER, HeldButtonRepeat::kTimerId, 0);
        EXPECT_EQ(L"Contact 1", grid_->EntryAt(1)->GetName());
        SendMessageW(dialog, WM_TIMER, HeldButtonRepeat::kTimerId, 0);
        EXPECT_EQ(L"Contact 1", grid_->EntryAt(2)->GetName());
        EXPECT_EQ(2, SelectedRow(dialog));
        ReleaseCapture();
        SendMessageW(dialog, WM_TIMER, HeldButtonRepeat::kTimerId, 0);
        EXPECT_EQ(L"Contact 1", grid_->EntryAt(2)->GetName()) << "released: no more repeats";
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ((std::vector<std::wstring>{L"Contact 2", L"Contact 3", L"Contact 1", L"Contact 4"}),
              StoredNames());
}

TEST_F(DetailsDialogTest, TheActionKeyOnSmartphoneRunsOnlyAFocusedButton) {
    SetPlatform(L"Smartphone");
    Store(2);
    int nested = 0;
    HWND details = nullptr;
    Run([&](HWND dialog) {
        if (details) {  // the options dialog, from the Options button
            ++nested;
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        details = dialog;
        SetFocus(List(dialog));
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(IsWindowVisible(dialog)) << "the focus in the list: nothing happens";
        EXPECT_EQ(0, nested);
        SetFocus(GetDlgItem(dialog, IDC_DIALER_OPTIONS));
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(1, nested);
        EXPECT_TRUE(IsWindowVisible(dialog));
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(1, nested);
}

// The display-as dialog saves the grid while the details list holds its separators: only the
// real entries reach the registry, numbered as the panel shows them.
TEST_F(DetailsDialogTest, ALookChangedFromTheListStoresOnlyTheEntries) {
    Store(4, 2);
    SetOption(L"LineBreak0", 2);
    grid_->Load();
    std::vector<std::wstring> namesWhileOpen;
    DWORD fillWhileOpen = 0, countWhileOpen = 0;
    HWND details = nullptr;
    Run([&](HWND dialog) {
        if (details) {  // the display-as dialog
            Click(dialog, IDC_SHOW_FILL);
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        details = dialog;
        ASSERT_EQ(6, RowCount(dialog)) << "two rows of two, each with its separator";
        SelectRow(dialog, 3);  // Contact 3, first of the second row
        Command(dialog, IDM_DIALER_EDIT_PHOTO);
        namesWhileOpen = StoredNames();
        countWhileOpen = Option(L"ContactNumber");
        fillWhileOpen = Option(L"ContactFillColor_2");
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(4u, countWhileOpen);
    EXPECT_EQ((std::vector<std::wstring>{L"Contact 1", L"Contact 2", L"Contact 3", L"Contact 4"}),
              namesWhileOpen);
    EXPECT_EQ(1u, fillWhileOpen) << "the look of the entry chosen";
    EXPECT_EQ(2u, Option(L"LineBreak0"));
}

TEST_F(DetailsDialogTest, TheDesktopEntryNeedsAProductName) {
    Store(1);
    for (const wchar_t* product : {L"", L"Movarin Suite"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(product)));
        SetInstallValue(L"ProductName", product);
        Run([&](HWND dialog) {
            HMENU menu = reinterpret_cast<HMENU>(
                SendMessageW(MenuBarOf(dialog), SHCMBM_GETSUBMENU, 0, IDM_DIALER_DETAILS_MENU));
            ASSERT_NE(nullptr, menu);
            wchar_t text[128] = {};
            const int found = GetMenuStringW(menu, IDM_DIALER_DESKTOP, text, 128, MF_BYCOMMAND);
            if (*product)
                EXPECT_STREQ(product, text);
            else
                EXPECT_EQ(0, found);
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
    }
}

TEST_F(DetailsDialogTest, ExportThenImportRestoresTitlesAndKeepsTheCounterUntilClosing) {
    Store(2);
    const std::wstring awkward[] = {L"Say \"hi\"\r\nsecond line",
                                    L"\u0410\u043d\u043d\u0430 \u041b\u0438"};
    grid_->EntryAt(0)->SetTitle(awkward[0]);
    grid_->EntryAt(1)->SetTitle(awkward[1]);
    grid_->Save();
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring file = std::wstring(temp) + L"dialer-export.cbx";
    DeleteFileW(file.c_str());
    seams::SetFileDialogHook([&](OPENFILENAMEW& record, bool) {
        wcsncpy(record.lpstrFile, file.c_str(), record.nMaxFile);
        return TRUE;
    });
    std::vector<int> answers = {IDYES, IDOK, IDNO, IDOK};
    std::vector<std::wstring> shown;
    seams::SetMessageBoxHook([&](HWND, const wchar_t* text, const wchar_t*, UINT) {
        shown.push_back(text);
        const int answer = answers.empty() ? IDCANCEL : answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
        return answer;
    });
    DWORD counterAfterImport = 0, counterBeforeImport = 0;
    Run([&](HWND dialog) {
        Command(dialog, IDM_DIALER_EXPORT_IMPORT);
        // Another run's titles, and a counter moved on since the file was written.
        testreg::WriteString(HKEY_CURRENT_USER, kSettingsPath, L"ContactTitle_0", L"changed");
        testreg::WriteString(HKEY_CURRENT_USER, kSettingsPath, L"ContactTitle_1", L"changed");
        SetOption(L"cfgid", 500);
        counterBeforeImport = Option(L"cfgid");
        Command(dialog, IDM_DIALER_EXPORT_IMPORT);
        counterAfterImport = Option(L"cfgid");
        EXPECT_EQ(awkward[0], grid_->EntryAt(0)->GetDisplayText()) << "loaded after the import";
        EXPECT_EQ(3, RowCount(dialog));
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    seams::SetFileDialogHook(nullptr);
    ASSERT_EQ(4u, shown.size());
    EXPECT_EQ(L"Export completed successful.", shown[1]);
    EXPECT_EQ(L"Import completed successful.", shown[3]);
    EXPECT_EQ(counterBeforeImport, counterAfterImport) << "the file's \"cfgid\" is not imported";
    EXPECT_EQ(501u, Option(L"cfgid")) << "closing saves and moves it on";
    EXPECT_EQ(awkward[0], testreg::ReadString(HKEY_CURRENT_USER, kSettingsPath, L"ContactTitle_0"));
    EXPECT_EQ(awkward[1], testreg::ReadString(HKEY_CURRENT_USER, kSettingsPath, L"ContactTitle_1"));
    DeleteFileW(file.c_str());
}

}  // namespace
