// The launcher's dialog entry by mode: the details dialog behind the re-open guard (a second
// request while it is open only brings it forward), the about page, the first-run list, and
// modes it does not know.
#include "details_dialog_ids.h"
#include "details_fixture.h"
#include "modal_seam.h"
#include "dialog_entry.h"
#include "dialog_guard.h"
#include "launcher_view.h"
#include "registry_sandbox.h"
#include "test_hooks/tick_source.h"

namespace {

class DialogEntryTest : public DetailsTest {
protected:
    void SetUp() override {
        DetailsTest::SetUp();
        StoreItems(L"A B C");
    }
    void TearDown() override {
        seams::SetTickSource(nullptr);
        DetailsTest::TearDown();
    }
    // Runs `type` and answers each modal dialog by closing it; the dialogs that opened.
    std::vector<HWND> Open(LONG type, std::function<void(HWND)> whileOpen = nullptr) {
        std::vector<HWND> opened;
        fw::SetModalDialogHook([&](HWND dialog) {
            opened.push_back(dialog);
            if (whileOpen) whileOpen(dialog);
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(S_OK, RunLauncherDetails(&view, type));
        fw::SetModalDialogHook(nullptr);
        return opened;
    }
    LauncherView view;
};

TEST_F(DialogEntryTest, SecondRequestWhileOpenBringsTheDialogForward) {
    int dialogs = 0;
    fw::SetModalDialogHook([&](HWND dialog) {
        if (++dialogs > 1) {
            ADD_FAILURE() << "a second details dialog opened";
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        EXPECT_NE(nullptr, GetDlgItem(dialog, IDC_DETAILS_LIST));
        // Another window in front; the second request brings the dialog back.
        HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                     nullptr, nullptr, nullptr, nullptr);
        SetForegroundWindow(other);
        EXPECT_EQ(S_OK, RunLauncherDetails(&view, kDetailsDialog));
        EXPECT_EQ(dialog, GetForegroundWindow());
        DestroyWindow(other);
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(S_OK, RunLauncherDetails(&view, kDetailsDialog));
    fw::SetModalDialogHook(nullptr);
    EXPECT_EQ(1, dialogs);
    // Closed: both values are 0 and the next request opens a dialog again.
    EXPECT_EQ(0u, Setting(L"DialogDetailsLastHWnd"));
    EXPECT_EQ(0u, Setting(L"DialogDetailsLastTimer"));
    EXPECT_EQ(1u, Open(kDetailsDialog).size());
}

TEST_F(DialogEntryTest, StaleOrForeignStampsDoNotBlock) {
    HWND window = CreateWindowExW(0, L"STATIC", L"Movarin Launcher", WS_POPUP, 0, 0, 50, 50,
                                  nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    static DWORD now;
    now = 1000000;
    seams::SetTickSource([] { return now; });
    struct Case {
        const char* name;
        DWORD stampAge;
        const wchar_t* title;
        bool opens;
    } cases[] = {
        {"fresh stamp, right title", 4999, L"Movarin Launcher", false},
        {"stale stamp", 5000, L"Movarin Launcher", true},
        {"another title", 10, L"Movarin Launcher Options", true},
        {"title differing in case", 10, L"movarin launcher", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWindowTextW(window, c.title);
        PutSetting(L"DialogDetailsLastHWnd", DWORD(HandleToLong(window)));
        PutSetting(L"DialogDetailsLastTimer", now - c.stampAge);
        EXPECT_EQ(c.opens ? 1u : 0u, Open(kDetailsDialog).size());
    }
    DestroyWindow(window);
}

TEST_F(DialogEntryTest, AboutPageOpensWithoutTheGuard) {
    HWND window = CreateWindowExW(0, L"STATIC", L"Movarin Launcher", WS_POPUP, 0, 0, 50, 50,
                                  nullptr, nullptr, nullptr, nullptr);
    PutSetting(L"DialogDetailsLastHWnd", DWORD(HandleToLong(window)));
    PutSetting(L"DialogDetailsLastTimer", GetTickCount());
    const auto opened = Open(kDetailsAbout);
    ASSERT_EQ(1u, opened.size());
    EXPECT_EQ(nullptr, GetDlgItem(opened[0], IDC_DETAILS_LIST));
    DestroyWindow(window);
}

TEST_F(DialogEntryTest, DefaultListOnlyForAnEmptyLauncher) {
    EXPECT_TRUE(Open(kDetailsDefaultList).empty());
    EXPECT_EQ(L"A B C", StoredTitles());

    testreg::DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
    PutSetting(L"LanguageID", 1033);
    EXPECT_TRUE(Open(kDetailsDefaultList).empty());
    EXPECT_EQ(2u, Setting(L"Lines"));
    EXPECT_NE(0xDEADBEEF, Setting(L"LineBreak0"));
}

// The first-run list written by DoDetails(1001) reaches a panel already running on its list:
// "cfgid" moves once, and the panel's next refresh shows the list. Before, "cfgid" stayed and
// the panel kept showing nothing.
TEST_F(DialogEntryTest, ARunningPanelShowsTheDefaultListAtItsNextRefresh) {
    testreg::DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
    PutSetting(L"LanguageID", 1033);
    LauncherView panel;
    panel.Rebuild();
    ASSERT_TRUE(panel.IsEmpty());
    const DWORD counter = Setting(L"cfgid", 0);
    EXPECT_EQ(S_OK, RunLauncherDetails(&view, kDetailsDefaultList));
    EXPECT_EQ(counter + 1, Setting(L"cfgid", 0));
    EXPECT_EQ(1, panel.Refresh());
    EXPECT_FALSE(panel.IsEmpty());
    EXPECT_EQ(view.ItemCount(), panel.ItemCount());
}

// A first-run list that cannot be stored is a failure the caller (the panel's DoDetails, the
// opener) hears of with its reason.
TEST_F(DialogEntryTest, ADefaultListThatCannotBeStoredFailsWithItsReason) {
    testreg::DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
    PutSetting(L"LanguageID", 1033);
    ASSERT_TRUE(testreg::SetKeyWritable(HKEY_CURRENT_USER, kSettingsKey, false));
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), RunLauncherDetails(&view, kDetailsDefaultList));
    ASSERT_TRUE(testreg::SetKeyWritable(HKEY_CURRENT_USER, kSettingsKey, true));
}

TEST_F(DialogEntryTest, UnknownModesDoNothing) {
    for (LONG type : {1010L, 2L, -1L}) {
        SCOPED_TRACE(type);
        EXPECT_TRUE(Open(type).empty());
    }
    EXPECT_EQ(L"A B C", StoredTitles());
}

}  // namespace
