// Alt+Tab: the application button pressed for real (Win + VK_APP1 through SendInput) reaches
// the hot key the model registered on its window; each press brings the next program forward,
// the first press after a pause shows the home screen; while the options dialog captures a
// key the press is only reported.
#include "core_fixture.h"

#include "ce_calls/ce_window.h"
#include "task_actions.h"

namespace {

constexpr DWORD kButton = 0xC1;  // VK_APP1
constexpr int kHotKeyId = 0xC000 + kButton;

class AltTabTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        WNDCLASSW wc{};
        wc.lpfnWndProc = &AltTabTest::WindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"AltTabTestWindow";
        RegisterClassW(&wc);
        window_.reset(CreateWindowExW(0, wc.lpszClassName, L"Today item", WS_POPUP, 0, 0, 10, 10,
                                      nullptr, nullptr, wc.hInstance, nullptr));
        SetWindowLongPtrW(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&actions_));
        SettingsKey(L"TaskManager", L"Movarin").SetDWORD(L"HotKey", kButton);
        core_.set_altTabWindow(window_.get());
    }
    void TearDown() override {
        if (core_.hotKeyId()) UnregisterHotKey(window_.get(), core_.hotKeyId());
        CoreTest::TearDown();
    }

    // The Today item window forwards the hot key to the panel as a click of action 2.
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_HOTKEY) {
            auto* actions =
                reinterpret_cast<TaskActions*>(GetWindowLongPtrW(window, GWLP_USERDATA));
            if (actions) actions->ClickDispatch(static_cast<int>(wParam), 0, 2);
            ++gHotKeys;
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    // Win and the button down and up, then the messages until the hot key arrived.
    bool PressButton() {
        INPUT keys[4] = {};
        const WORD codes[4] = {VK_LWIN, static_cast<WORD>(kButton), static_cast<WORD>(kButton),
                               VK_LWIN};
        for (int i = 0; i < 4; ++i) {
            keys[i].type = INPUT_KEYBOARD;
            keys[i].ki.wVk = codes[i];
            keys[i].ki.dwFlags = i < 2 ? 0 : KEYEVENTF_KEYUP;
        }
        const int before = gHotKeys;
        if (SendInput(4, keys, sizeof(INPUT)) != 4) return false;
        const DWORD start = GetTickCount();
        while (gHotKeys == before && GetTickCount() - start < 5000) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
            Sleep(10);
        }
        return gHotKeys > before;
    }

    static inline int gHotKeys = 0;
    TaskActions actions_{core_};
    raii::UniqueWindow window_;
};

TEST_F(AltTabTest, EachPressBringsTheNextProgramForwardAndAPauseTheHomeScreen) {
    // The stand-in home screen runs; Mail has a window of its own.
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kHomeScreenClass;
    RegisterClassW(&wc);
    raii::UniqueWindow home(CreateWindowExW(0, kHomeScreenClass, L"Home", WS_POPUP | WS_VISIBLE,
                                            0, 0, 240, 320, nullptr, nullptr, wc.hInstance,
                                            nullptr));
    raii::UniqueWindow mailWindow(CreateWindowExW(0, L"AltTabTestWindow", L"Mail",
                                                  WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr,
                                                  nullptr, wc.hInstance, nullptr));
    FakeProgramPtr mail = MakeProgram(10, HandleToLong(mailWindow.get()), L"tmail.exe", L"Mail");
    FakeProgramPtr word = MakeProgram(20, 0x200, L"pword.exe", L"Word");
    FakeProgramPtr games = MakeProgram(30, 0x300, L"games.exe", L"Games");
    services_->programs = {mail, word, games};
    testreg::WriteDword(HKEY_CURRENT_USER, L"Software\\Movarin\\TaskManagerExcludeList",
                        L"games.exe", 0);
    Refresh();  // registers the hot key
    ASSERT_EQ(kHotKeyId, core_.hotKeyId());

    ASSERT_TRUE(PressButton());
    EXPECT_EQ(1, core_.selection());
    EXPECT_EQ(1, mail->maximized);
    tick_ += 1000;
    ASSERT_TRUE(PressButton());
    EXPECT_EQ(2, core_.selection());
    EXPECT_EQ(1, word->maximized);
    tick_ += 1000;
    ASSERT_TRUE(PressButton());  // the hidden program is skipped: the home screen
    EXPECT_EQ(0, core_.selection());
    EXPECT_EQ(0, games->maximized);
    EXPECT_EQ(home.get(), GetForegroundWindow());
    tick_ += 1000;
    ASSERT_TRUE(PressButton());
    EXPECT_EQ(1, core_.selection());
    EXPECT_EQ(2, mail->maximized);

    // More than five seconds later, inside Mail: the press selects Mail's row and shows the
    // home screen instead.
    SetForegroundWindow(mailWindow.get());
    ASSERT_EQ(mailWindow.get(), GetForegroundWindow());
    actions_.KeyDown(VK_RIGHT);  // Word is selected
    tick_ += 5001;
    ASSERT_TRUE(PressButton());
    EXPECT_EQ(0, core_.selection());
    EXPECT_EQ(2, mail->maximized);
    EXPECT_EQ(home.get(), GetForegroundWindow());
    // The home screen is in front now: after another pause the press starts from it.
    tick_ += 6000;
    ASSERT_TRUE(PressButton());
    EXPECT_EQ(1, core_.selection());
    EXPECT_EQ(3, mail->maximized);
}

TEST_F(AltTabTest, WhileTheOptionsDialogCapturesAKeyThePressIsOnlyReported) {
    services_->programs = {MakeProgram(10, 0x100, L"tmail.exe", L"Mail")};
    Refresh();
    SettingsKey settings(L"TaskManager", L"Movarin");
    settings.SetDWORD(L"AltTabDisabled", tick_ - 3000);
    ASSERT_TRUE(PressButton());
    EXPECT_EQ(kButton, settings.GetDWORD(L"LastHotKey", 0));
    EXPECT_EQ(0, core_.selection());
    EXPECT_EQ(0, services_->programs[0]->maximized);

    // A capture older than 100 seconds is over.
    settings.SetDWORD(L"AltTabDisabled", tick_ - 100001);
    ASSERT_TRUE(PressButton());
    EXPECT_EQ(1, services_->programs[0]->maximized);
}

TEST_F(AltTabTest, AnotherKeyIsNotTheModelsAndAChangedKeyIsRegisteredAnew) {
    services_->programs = {MakeProgram(10, 0x100, L"tmail.exe", L"Mail")};
    Refresh();
    EXPECT_EQ(S_FALSE, actions_.ClickDispatch(kHotKeyId + 1, 0, 2));
    EXPECT_EQ(0, services_->programs[0]->maximized);

    SettingsKey(L"TaskManager", L"Movarin").SetDWORD(L"HotKey", 0xC2);
    Refresh();
    EXPECT_EQ(0xC000 + 0xC2, core_.hotKeyId());
    // The old combination is free again, the new one taken.
    EXPECT_TRUE(RegisterHotKey(nullptr, 1, MOD_WIN, kButton));
    UnregisterHotKey(nullptr, 1);
    EXPECT_FALSE(RegisterHotKey(nullptr, 2, MOD_WIN, 0xC2));
}

}  // namespace
