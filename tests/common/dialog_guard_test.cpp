#include "dialog_guard.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "owners/raii.h"
#include "registry_sandbox.h"
#include "settings_key.h"
#include "test_hooks/tick_source.h"
#include "window_elsewhere.h"

namespace {

DWORD gTick = 0;
DWORD TestTick() { return gTick; }

class DialogGuardTest : public testing::Test {
protected:
    void SetUp() override {
        testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\Movarin");
        seams::SetTickSource(&TestTick);
    }
    void TearDown() override { seams::SetTickSource(nullptr); }

    // A hidden, disabled window titled as the dialog, standing for one opened elsewhere.
    static raii::UniqueWindow OpenWindow(const wchar_t* title) {
        raii::UniqueWindow window(CreateWindowExW(0, L"STATIC", title, WS_POPUP, 0, 0, 50, 50,
                                                  nullptr, nullptr, nullptr, nullptr));
        EnableWindow(window.get(), FALSE);
        return window;
    }
};

TEST(DialogGuardHeartbeat, FreshForFiveSecondsAcrossTheWrap) {
    struct Row {
        const char* what;
        DWORD stamp, now;
        bool fresh;
    };
    const Row rows[] = {
        {"same tick", 1000, 1000, true},
        {"last fresh millisecond", 1000, 5999, true},
        {"five seconds on", 1000, 6000, false},
        {"stamp in the future (a restart)", 6000, 1000, false},
        {"stamp before the wrap, now after it", 0xFFFFF000u, 0x00000100u, true},
        {"both before the wrap, bound past it", 0xFFFFF000u, 0xFFFFFF00u, true},
        {"last fresh millisecond after the wrap", 0xFFFFF000u, 0x00000387u, true},
        {"five seconds on after the wrap", 0xFFFFF000u, 0x00000388u, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.fresh, GuardHeartbeatIsFresh(row.stamp, row.now));
    }
}

// Every guarded dialog writes its own pair of values into its own product's key.
TEST_F(DialogGuardTest, EachDialogStampsItsOwnValues) {
    struct Row {
        GuardedDialog dialog;
        const wchar_t* keyPath;
        const wchar_t* hwndValue;
        const wchar_t* tickValue;
        const wchar_t* title;
    };
    const Row rows[] = {
        {GuardedDialog::LauncherDetails, L"Software\\Movarin\\Launcher", L"DialogDetailsLastHWnd",
         L"DialogDetailsLastTimer", L"Movarin Launcher"},
        {GuardedDialog::TaskManagerOptions, L"Software\\Movarin\\TaskManager",
         L"DialogDetailsLastHWnd", L"DialogDetailsLastTimer", L"Movarin Manager"},
        {GuardedDialog::TaskManagerAbout, L"Software\\Movarin\\TaskManager",
         L"DialogAboutLastHWnd", L"DialogAboutLastTimer", L"Movarin Manager"},
        {GuardedDialog::DialerDetails, L"Software\\Movarin\\Dialer", L"DialerOptionsLastHWnd",
         L"DialerOptionsLastTimer", L"Movarin Dialer"},
        {GuardedDialog::DialerAbout, L"Software\\Movarin\\Dialer", L"DialerAboutLastHWnd",
         L"DialerAboutLastTimer", L"Movarin Dialer"},
        {GuardedDialog::DesktopChooser, L"Software\\Movarin\\Desktop", L"DialogDetailsLastHWnd",
         L"DialogDetailsLastTimer", L"Movarin Desktop"},
        {GuardedDialog::DesktopAbout, L"Software\\Movarin\\Desktop", L"DialogAboutLastHWnd",
         L"DialogAboutLastTimer", L"Movarin Desktop"},
    };
    gTick = 777;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.title) + L" " + row.hwndValue));
        testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\Movarin");
        raii::UniqueWindow window = OpenWindow(row.title);
        SettingsKey key(GuardValuesOf(row.dialog).product);
        StampDialogGuard(key, row.dialog, window.get());
        EXPECT_EQ(777u, testreg::ReadDword(HKEY_CURRENT_USER, row.keyPath, row.tickValue, 0));
        EXPECT_EQ(static_cast<DWORD>(HandleToLong(window.get())),
                  testreg::ReadDword(HKEY_CURRENT_USER, row.keyPath, row.hwndValue, 0));
        EXPECT_TRUE(BringGuardedDialogForward(key, row.dialog));
        ClearDialogGuard(key, row.dialog);
        EXPECT_EQ(0u, testreg::ReadDword(HKEY_CURRENT_USER, row.keyPath, row.tickValue, 1));
        EXPECT_EQ(0u, testreg::ReadDword(HKEY_CURRENT_USER, row.keyPath, row.hwndValue, 1));
        EXPECT_FALSE(BringGuardedDialogForward(key, row.dialog));
    }
}

TEST_F(DialogGuardTest, FreshHeartbeatOfTheOpenDialogBringsItForward) {
    raii::UniqueWindow window = OpenWindow(L"Movarin Launcher");
    SettingsKey key(L"Launcher");
    gTick = 0xFFFFF000u;  // stamped just before the tick count wraps
    StampDialogGuard(key, GuardedDialog::LauncherDetails, window.get());
    gTick = 0x00000100u;
    EXPECT_TRUE(BringGuardedDialogForward(key, GuardedDialog::LauncherDetails));
    EXPECT_TRUE(IsWindowVisible(window.get()));
    EXPECT_TRUE(IsWindowEnabled(window.get()));
}

// The open dialog may run a dialog of its own (and that one another) over itself, which
// disabled it: that topmost dialog takes the foreground, and nothing under it takes input.
TEST_F(DialogGuardTest, ADialogOpenOverTheGuardedOneKeepsTheInput) {
    enum Other { kNone, kHiddenDialog, kMenuBar };
    struct Row {
        const char* what;
        int nested;          // visible dialogs, each owned by the one before
        Other other;         // another window the guarded dialog owns
        bool dialogEnabled;  // the guarded dialog afterwards
    };
    const Row rows[] = {
        {"nothing over it: enabled", 0, kNone, true},
        {"a hidden dialog is not open", 0, kHiddenDialog, true},
        {"its menu bar is no dialog", 0, kMenuBar, true},
        {"one dialog over it", 1, kMenuBar, false},
        {"a dialog over a dialog over it", 2, kHiddenDialog, false},
    };
    SettingsKey key(L"Dialer");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        raii::UniqueWindow dialog = OpenWindow(L"Movarin Dialer");
        ShowWindow(dialog.get(), SW_SHOWNORMAL);
        std::vector<raii::UniqueWindow> nested;
        HWND owner = dialog.get();
        for (int i = 0; i < row.nested; ++i) {
            // A modal dialog disables its owner; only the last one takes input.
            EnableWindow(owner, FALSE);
            nested.emplace_back(CreateWindowExW(0, WC_DIALOG, L"nested", WS_POPUP | WS_VISIBLE,
                                                0, 0, 40, 40, owner, nullptr, nullptr, nullptr));
            owner = nested.back().get();
        }
        // Created last, so that it lies above the nested dialogs, as a menu bar does.
        raii::UniqueWindow other;
        if (row.other != kNone)
            other.reset(CreateWindowExW(
                row.other == kMenuBar ? WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW : 0,
                row.other == kMenuBar ? L"STATIC" : WC_DIALOG, L"owned",
                WS_POPUP | (row.other == kMenuBar ? WS_VISIBLE : 0), 0, 0, 40, 40, dialog.get(),
                nullptr, nullptr, nullptr));
        raii::UniqueWindow elsewhere(CreateWindowExW(0, L"STATIC", L"elsewhere",
                                                     WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr,
                                                     nullptr, nullptr, nullptr));
        SetForegroundWindow(elsewhere.get());
        gTick = 1000;
        StampDialogGuard(key, GuardedDialog::DialerDetails, dialog.get());
        EXPECT_TRUE(BringGuardedDialogForward(key, GuardedDialog::DialerDetails));
        EXPECT_EQ(row.dialogEnabled, bool(IsWindowEnabled(dialog.get())));
        for (size_t i = 0; i + 1 < nested.size(); ++i)
            EXPECT_FALSE(IsWindowEnabled(nested[i].get())) << "dialog " << i;
        EXPECT_EQ(nested.empty() ? dialog.get() : nested.back().get(), GetForegroundWindow());
        EXPECT_TRUE(IsWindowVisible(dialog.get()));
        if (row.other == kHiddenDialog) {
            EXPECT_FALSE(IsWindowVisible(other.get()));
        }
    }
}

// What the dialog's thread runs comes forward, whether the dialog that runs it owns it or not:
// a dialog made without an owner leaves the one under it enabled, so only the order on the
// screen tells which one a person must see.
TEST_F(DialogGuardTest, TheDialogItsThreadRunsComesForwardOwnedOrNot) {
    struct Row {
        const char* what;
        std::vector<bool> owned;  // per dialog over it: owned by the one before
        bool dialogEnabled;       // the guarded dialog afterwards
    };
    const Row rows[] = {
        {"a dialog made without an owner", {false}, true},
        {"an owned dialog, then a message box without an owner", {true, false}, false},
        {"a dialog without an owner, then one it owns", {false, true}, true},
    };
    SettingsKey key(L"Dialer");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        raii::UniqueWindow dialog(CreateWindowExW(0, WC_DIALOG, L"Movarin Dialer",
                                                  WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr,
                                                  nullptr, nullptr, nullptr));
        std::vector<raii::UniqueWindow> nested;
        HWND under = dialog.get();
        for (bool owned : row.owned) {
            if (owned) EnableWindow(under, FALSE);  // as a modal dialog does to its owner
            nested.emplace_back(CreateWindowExW(0, WC_DIALOG, L"nested", WS_POPUP | WS_VISIBLE,
                                                0, 0, 40, 40, owned ? under : nullptr, nullptr,
                                                nullptr, nullptr));
            under = nested.back().get();
        }
        raii::UniqueWindow elsewhere(CreateWindowExW(0, L"STATIC", L"elsewhere",
                                                     WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr,
                                                     nullptr, nullptr, nullptr));
        SetForegroundWindow(elsewhere.get());
        gTick = 1000;
        StampDialogGuard(key, GuardedDialog::DialerDetails, dialog.get());
        EXPECT_TRUE(BringGuardedDialogForward(key, GuardedDialog::DialerDetails));
        EXPECT_EQ(nested.back().get(), GetForegroundWindow());
        EXPECT_EQ(row.dialogEnabled, bool(IsWindowEnabled(dialog.get())));
        // Nothing of the guarded dialog covers the one that runs.
        for (HWND above = GetWindow(nested.back().get(), GW_HWNDPREV); above;
             above = GetWindow(above, GW_HWNDPREV))
            EXPECT_NE(dialog.get(), above);
    }
}

// A dialog of another thread lying above the guarded one is not what the guarded one runs.
TEST_F(DialogGuardTest, AnotherThreadsDialogIsNotTheOneItRuns) {
    raii::UniqueWindow dialog(CreateWindowExW(0, WC_DIALOG, L"Movarin Launcher",
                                              WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr,
                                              nullptr, nullptr, nullptr));
    WindowElsewhere other(WC_DIALOG, L"other", WS_VISIBLE, true);
    SettingsKey key(L"Launcher");
    gTick = 1000;
    StampDialogGuard(key, GuardedDialog::LauncherDetails, dialog.get());
    EXPECT_TRUE(BringGuardedDialogForward(key, GuardedDialog::LauncherDetails));
    EXPECT_EQ(dialog.get(), GetForegroundWindow());
}

// The dialog's program has stopped answering: the request returns at once, and what it asked
// for (shown and enabled) is made once the program answers again.
TEST_F(DialogGuardTest, ADialogWhoseProgramDoesNotAnswerHoldsNoRequest) {
    WindowElsewhere dialog(L"STATIC", L"Movarin Launcher", 0, false);
    dialog.StopAnswering();
    SettingsKey key(L"Launcher");
    gTick = 1000;
    StampDialogGuard(key, GuardedDialog::LauncherDetails, dialog.get());
    raii::UniqueHandle answered(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    bool broughtForward = false;
    // On a thread of its own, so that the test ends even when the request waits.
    std::thread request([&] {
        SettingsKey requestKey(L"Launcher");
        broughtForward = BringGuardedDialogForward(requestKey, GuardedDialog::LauncherDetails);
        SetEvent(answered.get());
    });
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(answered.get(), 3000));
    dialog.AnswerAgain();
    request.join();
    EXPECT_TRUE(broughtForward);
    const DWORD start = GetTickCount();
    while (!(IsWindowVisible(dialog.get()) && IsWindowEnabled(dialog.get())) &&
           GetTickCount() - start < 5000)
        Sleep(20);
    EXPECT_TRUE(IsWindowVisible(dialog.get()));
    EXPECT_TRUE(IsWindowEnabled(dialog.get()));
}

// Two requests at once: the first holds the dialog's opening lock until its dialog stamps its
// first heartbeat; the second waits for that, then finds the dialog and opens nothing.
TEST_F(DialogGuardTest, TheSecondOfTwoRequestsFindsTheFirstOnesDialog) {
    gTick = 1000;
    raii::UniqueHandle checked(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    raii::UniqueHandle stamp(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    raii::UniqueWindow dialog;
    bool firstFound = true;
    std::thread first([&] {
        SettingsKey key(L"Dialer");
        GuardedDialogRequest request(key, GuardedDialog::DialerAbout);
        firstFound = request.BroughtForward();
        SetEvent(checked.get());
        // Its dialog takes its time to come up.
        WaitForSingleObject(stamp.get(), INFINITE);
        StampDialogGuard(key, GuardedDialog::DialerAbout, dialog.get());
    });
    WaitForSingleObject(checked.get(), INFINITE);
    EXPECT_FALSE(firstFound);
    // Enabled already: the second request has nothing to ask of this thread, which waits.
    dialog.reset(CreateWindowExW(0, L"STATIC", L"Movarin Dialer", WS_POPUP, 0, 0, 50, 50, nullptr,
                                 nullptr, nullptr, nullptr));
    raii::UniqueHandle asked(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    bool secondFound = false;
    std::thread second([&] {
        SettingsKey key(L"Dialer");
        GuardedDialogRequest request(key, GuardedDialog::DialerAbout);
        secondFound = request.BroughtForward();
        SetEvent(asked.get());
    });
    // It waits while the first dialog has not stamped.
    EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), WaitForSingleObject(asked.get(), 300));
    SetEvent(stamp.get());
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(asked.get(), 3000));
    first.join();
    second.join();
    EXPECT_TRUE(secondFound);
}

TEST_F(DialogGuardTest, AnythingElseLetsANewDialogOpen) {
    SettingsKey key(L"Launcher");
    struct Row {
        const char* what;
        const wchar_t* title;
        DWORD checkedAt;
        bool destroyFirst;
    };
    const Row rows[] = {
        {"heartbeat 5000 ms old", L"Movarin Launcher", 0xFFFFF000u + 5000u, false},
        {"another program's window got the handle", L"Movarin Dialer", 0xFFFFF001u, false},
        {"title differs in case only", L"movarin launcher", 0xFFFFF001u, false},
        {"untitled window", L"", 0xFFFFF001u, false},
        {"window gone", L"Movarin Launcher", 0xFFFFF001u, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        raii::UniqueWindow window = OpenWindow(row.title);
        gTick = 0xFFFFF000u;
        StampDialogGuard(key, GuardedDialog::LauncherDetails, window.get());
        // Its timer's stamp: the dialog runs, and its heartbeat is its last stamp from now on.
        StampDialogGuard(key, GuardedDialog::LauncherDetails, window.get());
        if (row.destroyFirst) window.reset();
        gTick = row.checkedAt;
        EXPECT_FALSE(BringGuardedDialogForward(key, GuardedDialog::LauncherDetails));
        if (window) {
            EXPECT_FALSE(IsWindowVisible(window.get()));
        }
    }
}

// A dialog counts as open from its first stamp, however long it takes to fill before its
// thread stamps again; from then on its heartbeat is its last stamp. Only the first stamp and
// a request's question write the tick value: an open dialog writes nothing every second.
TEST_F(DialogGuardTest, TheHeartbeatIsStoredWhenAskedAndHoldsWhileTheDialogFills) {
    raii::UniqueWindow window = OpenWindow(L"Movarin Manager");
    SettingsKey key(L"TaskManager");
    const wchar_t* path = L"Software\\Movarin\\TaskManager";
    gTick = 1000;
    StampDialogGuard(key, GuardedDialog::TaskManagerOptions, window.get());
    EXPECT_EQ(1000u, testreg::ReadDword(HKEY_CURRENT_USER, path, L"DialogDetailsLastTimer", 0));
    gTick = 8000;  // still filling its lists, seven seconds on
    EXPECT_TRUE(BringGuardedDialogForward(key, GuardedDialog::TaskManagerOptions));
    EXPECT_EQ(8000u, testreg::ReadDword(HKEY_CURRENT_USER, path, L"DialogDetailsLastTimer", 0));

    // Its timer runs: the stamps stay in its program.
    for (DWORD tick : {9000u, 10000u, 11000u}) {
        gTick = tick;
        StampDialogGuard(key, GuardedDialog::TaskManagerOptions, window.get());
    }
    EXPECT_EQ(8000u, testreg::ReadDword(HKEY_CURRENT_USER, path, L"DialogDetailsLastTimer", 0));
    gTick = 15999;
    EXPECT_TRUE(BringGuardedDialogForward(key, GuardedDialog::TaskManagerOptions));
    EXPECT_EQ(11000u, testreg::ReadDword(HKEY_CURRENT_USER, path, L"DialogDetailsLastTimer", 0));
    // Its program stopped answering five seconds after its last stamp.
    gTick = 16000;
    EXPECT_FALSE(BringGuardedDialogForward(key, GuardedDialog::TaskManagerOptions));
    ClearDialogGuard(key, GuardedDialog::TaskManagerOptions);
}

TEST_F(DialogGuardTest, NoValuesOpensADialog) {
    SettingsKey key(L"Dialer");
    gTick = 10;
    EXPECT_FALSE(BringGuardedDialogForward(key, GuardedDialog::DialerAbout));
}

}  // namespace
