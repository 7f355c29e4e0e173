/*
 * Tests for the shell layer. The fixture creates a visible top-level owner window, whose procedure
 * logs WM_COMMAND wParams and WM_HOTKEY lParams into global vectors, and prepares it with
 * ShellPrepareDialog. Through CreateBar, tests build menu bars from toolbar resources, then read
 * their buttons and submenus, press soft keys and override the Back key. Other tests size
 * full-screen dialogs from the device's Display section and the work area, and lay out message
 * boxes on the phone's screen. SetUp clears the globals, so each test sees only its own messages.
 */
#include "shell.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "device_state/device_section.h"
#include "screen/phone_message_box.h"
#include "screen/phone_screen.h"
#include "owners/raii.h"

namespace {

// A bar resource whose menu button has a submenu; the next id makes a bar that the test expects to
// have no menu.
constexpr UINT kMenuBar = 206;
constexpr UINT kMenuBarWithoutMenu = 207;

// Global, so the plain OwnerProc can reach them; SetUp empties them before each test.
std::vector<WPARAM> gCommands;
std::vector<LPARAM> gHotKeys;

// Logs the message, then defers to DefWindowProcW, so the owner otherwise behaves as a normal
// window.
LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) gCommands.push_back(wParam);
    if (message == WM_HOTKEY) gHotKeys.push_back(lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

// A top-level window standing for a dialog, with the shell's classes prepared.
class ShellTest : public testing::Test {
protected:
    void SetUp() override {
        gCommands.clear();
        gHotKeys.clear();
        WNDCLASSW wc = {};
        wc.lpfnWndProc = OwnerProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"ShellTestOwner";
        // Fails once the class exists, in every later test; the result is ignored because the
        // class stays registered.
        RegisterClassW(&wc);
        owner_.reset(CreateWindowExW(0, L"ShellTestOwner", L"Owner", WS_POPUP | WS_VISIBLE, 10, 10,
                                     100, 100, nullptr, nullptr, GetModuleHandleW(nullptr),
                                     nullptr));
        ASSERT_TRUE(owner_);
        // Runs on each fresh owner before any bar is created in the test.
        ShellPrepareDialog(owner_.get());
    }

    // Returns null on failure so callers can ASSERT on it; hwndMB is read only when
    // SHCreateMenuBar succeeds.
    HWND CreateBar(UINT id) {
        SHMENUBARINFO info = {};
        info.cbSize = sizeof(info);
        info.hwndParent = owner_.get();
        info.nToolBarId = id;
        info.hInstRes = GetModuleHandleW(nullptr);
        return SHCreateMenuBar(&info) ? info.hwndMB : nullptr;
    }

    static std::wstring ButtonText(HWND bar, UINT command) {
        wchar_t text[64] = {L'#', 0};
        TBBUTTONINFOW info = {sizeof(info), TBIF_TEXT};
        info.pszText = text;
        info.cchText = 64;
        if (SendMessageW(bar, TB_GETBUTTONINFOW, command, reinterpret_cast<LPARAM>(&info)) < 0)
            return L"<none>";
        return text;
    }

    // Drains the queue without waiting, so messages posted by a click reach OwnerProc before the
    // checks.
    static void Pump() {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }

    static RECT WorkArea() {
        RECT work;
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        return work;
    }

    // Owns the owner window; reset destroys it, and the last full-screen check relies on that
    // taking the bar with it.
    raii::UniqueWindow owner_;
};

TEST_F(ShellTest, MenuBarButtonsComeFromTheResourceAndTakeNewTexts) {
    HWND bar = CreateBar(kMenuBar);
    ASSERT_TRUE(bar);
    // Two buttons: IDCANCEL, labelled "OK", and the menu button. IDOK has none.
    EXPECT_EQ(2, SendMessageW(bar, TB_BUTTONCOUNT, 0, 0));
    EXPECT_EQ(L"OK", ButtonText(bar, IDCANCEL));
    EXPECT_EQ(L"Menu", ButtonText(bar, kMenuBar));
    EXPECT_EQ(L"<none>", ButtonText(bar, IDOK));

    // As the translation of a soft key sets it.
    const std::wstring russian = L"\x0413\x043e\x0442\x043e\x0432\x043e";
    TBBUTTONINFOW info = {sizeof(info), TBIF_TEXT};
    info.pszText = const_cast<wchar_t*>(russian.c_str());
    // A nonzero reply means the text was set; the checks after it show only IDCANCEL's label
    // changed.
    EXPECT_NE(0, SendMessageW(bar, TB_SETBUTTONINFOW, IDCANCEL, reinterpret_cast<LPARAM>(&info)));
    EXPECT_EQ(russian, ButtonText(bar, IDCANCEL));
    EXPECT_EQ(L"Menu", ButtonText(bar, kMenuBar));
}

TEST_F(ShellTest, PressedSoftKeySendsItsCommandToTheOwner) {
    HWND bar = CreateBar(kMenuBar);
    ASSERT_TRUE(bar);
    // The bar hosts a toolbar child, and that child is the window that takes mouse input.
    HWND toolbar = FindWindowExW(bar, nullptr, TOOLBARCLASSNAMEW, nullptr);
    ASSERT_TRUE(toolbar);
    RECT button = {};
    const LRESULT index = SendMessageW(bar, TB_COMMANDTOINDEX, IDCANCEL, 0);
    ASSERT_TRUE(SendMessageW(bar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&button)));
    // The press lands on the button's centre, e.g. a rectangle 0,0..60,26 gives the point 30,13.
    const LPARAM at = MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    SendMessageW(toolbar, WM_LBUTTONDOWN, MK_LBUTTON, at);
    // Down then up makes a click; the toolbar's command is delivered by Pump.
    SendMessageW(toolbar, WM_LBUTTONUP, 0, at);
    Pump();
    EXPECT_EQ(std::vector<WPARAM>{MAKEWPARAM(IDCANCEL, 0)}, gCommands);
}

TEST_F(ShellTest, MenuButtonsOwnTheirSubmenus) {
    HWND bar = CreateBar(kMenuBar);
    ASSERT_TRUE(bar);
    // lParam names the button's command. The menu button gives its submenu, and IDCANCEL gives
    // null.
    HMENU sub = reinterpret_cast<HMENU>(SendMessageW(bar, SHCMBM_GETSUBMENU, 0, kMenuBar));
    ASSERT_TRUE(sub);
    EXPECT_EQ(2, GetMenuItemCount(sub));
    EXPECT_EQ(32769u, GetMenuItemID(sub, 0));
    EXPECT_EQ(32775u, GetMenuItemID(sub, 1));
    EXPECT_EQ(nullptr, reinterpret_cast<HMENU>(SendMessageW(bar, SHCMBM_GETSUBMENU, 0, IDCANCEL)));
    EXPECT_TRUE(reinterpret_cast<HMENU>(SendMessageW(bar, SHCMBM_GETMENU, 0, 0)));

    HWND plain = CreateBar(kMenuBarWithoutMenu);
    ASSERT_TRUE(plain);
    EXPECT_EQ(nullptr, reinterpret_cast<HMENU>(SendMessageW(plain, SHCMBM_GETMENU, 0, 0)));
    EXPECT_EQ(L"OK", ButtonText(plain, IDOK));
}

TEST_F(ShellTest, BadRecordsAndMissingResourcesMakeNoBar) {
    // 999 names no bar resource.
    EXPECT_EQ(nullptr, CreateBar(999));
    SHMENUBARINFO info = {};
    info.cbSize = 36;  // the record of another build
    info.hwndParent = owner_.get();
    info.nToolBarId = kMenuBar;
    EXPECT_FALSE(SHCreateMenuBar(&info));
    EXPECT_EQ(nullptr, info.hwndMB);
    // A null record must be refused as well.
    EXPECT_FALSE(SHCreateMenuBar(nullptr));
}

// The expected rows follow from the data. The device defaults to 240x320, centred on the desktop,
// with a 26-pixel bar. At 192 dpi the bar grows to 52, twice the default's 26. A width of 5000 is
// clipped to the desktop. In a host, the hosted work area becomes the screen.
TEST_F(ShellTest, FullScreenDialogTakesThePhonesScreenAboveItsMenuBar) {
    const RECT desktop = WorkArea();
    const int middleX = (desktop.left + desktop.right) / 2;
    const int middleY = (desktop.top + desktop.bottom) / 2;
    // The phone's screen as a stand-in screen's host sets it up: the work area of its process.
    const RECT hosted = {desktop.left + 30, desktop.top + 20, desktop.left + 270,
                         desktop.top + 340};
    struct Case {
        const char* name;
        DWORD width, height, dpi;  // the device's "Display"; 0: not set
        const RECT* workArea;      // null: the desktop's
        RECT screen;               // where the dialog and its bar go
        int barHeight;
    } cases[] = {
        {"the device as it comes", 0, 0, 0, nullptr,
         {middleX - 120, middleY - 160, middleX + 120, middleY + 160}, 26},
        {"480x640 at 192 dpi", 480, 640, 192, nullptr,
         {middleX - 240, middleY - 320, middleX + 240, middleY + 320}, 52},
        {"inside a host", 0, 0, 0, &hosted, hosted, 26},
        {"wider than the desktop", 5000, 300, 0, nullptr,
         {desktop.left, middleY - 150, desktop.right, middleY + 150}, 26},
    };
    // Cleared at the start of each case, so values written by an earlier row cannot leak into the
    // next.
    device::Section display(L"Display");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        display.Clear();
        if (c.width) display.WriteDword(L"ScreenWidth", c.width);
        if (c.height) display.WriteDword(L"ScreenHeight", c.height);
        if (c.dpi) display.WriteDword(L"Dpi", c.dpi);
        RECT work = c.workArea ? *c.workArea : desktop;
        // Changes the system work area. It is restored to the desktop's after the loop.
        SystemParametersInfoW(SPI_SETWORKAREA, 0, &work, 0);
        // Each case starts from the same small owner, so only SHInitDialog can put it in place.
        SetWindowPos(owner_.get(), nullptr, 10, 10, 100, 100, SWP_NOZORDER);

        // Field order: dwMask, hDlg, dwFlags.
        SHINITDLGINFO init = {SHIDIM_FLAGS, owner_.get(),
                              SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN | SHIDIF_WANTSCROLLBAR};
        ASSERT_TRUE(SHInitDialog(&init));
        RECT dialog;
        GetWindowRect(owner_.get(), &dialog);
        EXPECT_TRUE(EqualRect(&c.screen, &dialog));

        HWND bar = CreateBar(kMenuBar);
        ASSERT_TRUE(bar);
        RECT strip;
        GetWindowRect(bar, &strip);
        GetWindowRect(owner_.get(), &dialog);
        EXPECT_TRUE(IsWindowVisible(bar));
        EXPECT_EQ(owner_.get(), GetWindow(bar, GW_OWNER));
        // The bar takes the bottom barHeight rows of the screen, e.g. the default screen's bottom
        // 26 pixels.
        const RECT expectedStrip = {c.screen.left, c.screen.bottom - c.barHeight, c.screen.right,
                                    c.screen.bottom};
        EXPECT_TRUE(EqualRect(&expectedStrip, &strip))
            << strip.left << "," << strip.top << " " << strip.right << "," << strip.bottom;
        // The dialog shrinks to end exactly where the bar begins.
        EXPECT_EQ(strip.top, dialog.bottom);
        EXPECT_EQ(c.screen.top, dialog.top);
        DestroyWindow(bar);
    }
    display.Clear();
    RECT work = desktop;
    SystemParametersInfoW(SPI_SETWORKAREA, 0, &work, 0);

    // Without the flags nothing moves; the bar goes with its owner.
    HWND bar = CreateBar(kMenuBar);
    SetWindowPos(owner_.get(), nullptr, 5, 5, 50, 50, SWP_NOZORDER);
    // With a mask of 0, dwFlags is ignored and the dialog keeps 5,5,50,50, so its bottom is 5 + 50
    // = 55.
    SHINITDLGINFO none = {0, owner_.get(), SHIDIF_SIZEDLGFULLSCREEN};
    EXPECT_TRUE(SHInitDialog(&none));
    RECT dialog;
    GetWindowRect(owner_.get(), &dialog);
    EXPECT_EQ(55, dialog.bottom);
    owner_.reset();
    // The bar is owned by the dialog, so destroying the owner destroyed it too.
    EXPECT_FALSE(IsWindow(bar));
}

TEST_F(ShellTest, InputPanelPreferenceWindowIsAHiddenChild) {
    // SIPPREF_CLASS is created as a child but is expected to stay invisible.
    HWND sip = CreateWindowExW(0, SIPPREF_CLASS, L"", WS_CHILD, 0, 0, 0, 0, owner_.get(), nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(sip);
    EXPECT_FALSE(IsWindowVisible(sip));
    EXPECT_EQ(owner_.get(), GetParent(sip));
}

TEST_F(ShellTest, BackKeyDeletesInAnEditAndCancelsElsewhere) {
    HWND edit = CreateWindowExW(0, L"EDIT", L"abc", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20,
                                owner_.get(), nullptr, nullptr, nullptr);
    HWND button = CreateWindowExW(0, L"BUTTON", L"b", WS_CHILD | WS_VISIBLE, 0, 30, 80, 20,
                                  owner_.get(), nullptr, nullptr, nullptr);
    SetForegroundWindow(owner_.get());
    SetFocus(edit);
    ASSERT_EQ(edit, GetFocus());
    // The caret goes after "abc", so the one deletion removes 'c'.
    SendMessageW(edit, EM_SETSEL, 3, 3);
    // Of the three calls, only a WM_HOTKEY carrying VK_TBACK acts; the other two must leave the
    // text alone.
    SHSendBackToFocusWindow(WM_HOTKEY, 0, MAKELPARAM(0, VK_TBACK));
    SHSendBackToFocusWindow(WM_HOTKEY, 0, MAKELPARAM(0, 'A'));  // not the Back key
    SHSendBackToFocusWindow(WM_KEYDOWN, VK_ESCAPE, 0);           // not a hot key
    wchar_t text[8] = {};
    GetWindowTextW(edit, text, 8);
    EXPECT_STREQ(L"ab", text);

    SetFocus(button);
    // With a non-edit in focus, Back becomes a posted WM_KEYDOWN of VK_ESCAPE to that window.
    SHSendBackToFocusWindow(WM_HOTKEY, 0, MAKELPARAM(0, VK_TBACK));
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, button, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    EXPECT_EQ(static_cast<WPARAM>(VK_ESCAPE), msg.wParam);
}

TEST_F(ShellTest, OverriddenBackKeyReachesTheOwnerAsHotKey) {
    HWND bar = CreateBar(kMenuBar);
    ASSERT_TRUE(bar);
    // With both words set to NODEFAULT|NOTIFY, the Back key skips its default action and is
    // reported to the owner.
    EXPECT_TRUE(SendMessageW(bar, SHCMBM_OVERRIDEKEY, VK_TBACK,
                             MAKELPARAM(SHMBOF_NODEFAULT | SHMBOF_NOTIFY,
                                        SHMBOF_NODEFAULT | SHMBOF_NOTIFY)));
    // The shell is expected to refuse an override of VK_RETURN.
    EXPECT_FALSE(SendMessageW(bar, SHCMBM_OVERRIDEKEY, VK_RETURN, 0x30003));
    SetForegroundWindow(owner_.get());
    INPUT keys[2] = {};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    // A real Escape press and release must reach the owner as exactly one WM_HOTKEY with VK_TBACK
    // in lParam's high word.
    keys[0].ki.wVk = keys[1].ki.wVk = VK_ESCAPE;
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
    Pump();
    ASSERT_EQ(1u, gHotKeys.size());
    EXPECT_EQ(VK_TBACK, HIWORD(gHotKeys[0]));
}

// A message box on the phone's screen, 240 pixels wide as the device comes: the box and all
// of its buttons lie inside the screen, the three of a Yes/No/Cancel question too.
TEST_F(ShellTest, AMessageBoxShowsEveryButtonOnThePhonesScreen) {
    // With the Display section cleared, the screen is the default 240 pixels wide.
    device::Section(L"Display").Clear();
    const RECT screen = PhoneScreenRect();
    for (UINT type : {UINT(MB_OK), UINT(MB_YESNO), UINT(MB_YESNOCANCEL | MB_ICONQUESTION)}) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        RECT frame = {}, client = {};
        std::vector<RECT> buttons;
        // The box is inspected from a second thread, because PhoneMessageBox blocks until the box
        // closes.
        std::thread look([&] {
            // The box exists from the start of its layout: it is read once it first shows,
            // when it must already be in its place (a loaded machine may take a while).
            HWND box = nullptr;
            // Up to 500 tries 20 ms apart, about 10 seconds, until the box exists and is visible.
            for (int i = 0; i < 500 && !(box && IsWindowVisible(box)); ++i) {
                if (i) Sleep(20);
                box = FindWindowW(L"#32770", L"Question");
            }
            if (!box) return;
            GetWindowRect(box, &frame);
            GetClientRect(box, &client);
            for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                wchar_t name[16] = {};
                GetClassNameW(child, name, 16);
                if (_wcsicmp(name, L"Button") != 0 || !IsWindowVisible(child)) continue;
                RECT r = {};
                GetWindowRect(child, &r);
                // Screen coordinates are mapped into the box's client space, so they compare with
                // GetClientRect.
                MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
                buttons.push_back(r);
            }
            // Both are posted, so the box closes whichever of the two it accepts.
            PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
            PostMessageW(box, WM_CLOSE, 0, 0);
        });
        PhoneMessageBox(nullptr, L"Save the changes to the list of programs?", L"Question", type);
        look.join();
        EXPECT_TRUE(frame.left >= screen.left && frame.right <= screen.right)
            << frame.left << ".." << frame.right << " on " << screen.left << ".." << screen.right;
        ASSERT_FALSE(buttons.empty());
        for (const RECT& r : buttons) {
            EXPECT_GE(r.left, client.left) << r.left << ".." << r.right << " in " << client.right;
            EXPECT_LE(r.right, client.right) << r.left << ".." << r.right << " in " << client.right;
            // Each button must be at least 40 pixels wide.
            EXPECT_GE(r.right - r.left, 40) << "a button to press";
        }
    }
}

}  // namespace
