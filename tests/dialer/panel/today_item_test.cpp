// The dialer's Today item under a test Today screen: it creates the panel object by its ProgID
// (served here by this program) from its first timer on, and answers the Today screen's
// messages.
#include "comkit/class_factory.h"
#include "comkit/module.h"
#include "counter_lock.h"
#include "dialer_dialog_ids.h"
#include "dialer_panel_fixture.h"
#include "dialer_today_item.h"
#include "freed_memory_watch.h"
#include "modal_seam.h"
#include "registry_sandbox.h"
#include "stored_list.h"
#include "test_hooks/test_seams.h"
#include "test_today_screen.h"
#include "today/today_screen.h"

namespace {

const comkit::ClassEntry kServedClasses[] = {
    {&CLSID_MovarinDialerHome, &MovarinDialerHome::CreateInstance, nullptr}};

class TodayItemTest : public DialerPanelTest {
protected:
    void SetUp() override {
        DialerPanelTest::SetUp();
        // The Today screen's thread, where the item's own COM start (multithreaded) succeeds:
        // a failed creation then shows the creation's own result.
        CoUninitialize();
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        testreg::WriteString(HKEY_CLASSES_ROOT, L"Callboard.MovarinDialerHome\\CLSID", L"",
                             L"{747E2514-25BE-479E-9158-3C7C94801031}");
        parent_ = CreateTestTodayScreen();
        ASSERT_TRUE(parent_);
        window_ = item_.Initialize(GetModuleHandleW(nullptr), parent_.get());
        ASSERT_NE(nullptr, window_);
    }
    void TearDown() override {
        if (IsWindow(window_)) DestroyWindow(window_);
        parent_.reset();
        if (cookie_) CoRevokeClassObject(cookie_);
        testreg::DeleteTree(HKEY_CLASSES_ROOT, L"Callboard.MovarinDialerHome");
        DialerPanelTest::TearDown();
    }

    // The class, served by this program.
    void Serve() {
        raii::ComPtr<IUnknown> factory;
        ASSERT_EQ(S_OK, comkit::GetClassObject(kServedClasses, CLSID_MovarinDialerHome,
                                               IID_IUnknown, factory.put_void()));
        ASSERT_EQ(S_OK, CoRegisterClassObject(CLSID_MovarinDialerHome, factory.get(),
                                              CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie_));
    }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageW(window_, message, wParam, lParam);
    }
    LRESULT Query() { return Send(WM_TODAYCUSTOM_QUERYREFRESHCACHE, reinterpret_cast<WPARAM>(&record_)); }
    int Width() {
        RECT rect{};
        GetWindowRect(window_, &rect);
        return rect.right - rect.left;
    }
    // The Today screen gives the item the height it asked for, then it is painted.
    void Show() {
        MoveWindow(window_, 0, 0, Width(), int(record_.cyp), FALSE);
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    // With the object: served, the first timer creates it, the refresh query sizes the item.
    void StartWithObject() {
        Serve();
        Send(WM_TIMER, kPanelTimerId);
        ASSERT_EQ(TRUE, Query());
        Show();
    }
    // The left and right ends of the text painted over the item's background (its top-left
    // pixel, in the margin; a scalable font's edges are blended into it) against its width as
    // the item's own font measures it: centred right of the margin (28 pixels at 96 dpi, as many
    // more as the density), or over the whole of that width when it does not fit.
    void ExpectLine(const std::wstring& text) {
        EXPECT_EQ(text, item_.StatusText());
        Show();
        raii::WindowDC dc(window_);
        SIZE size{};
        GetTextExtentPoint32W(dc.get(), text.c_str(), int(text.size()), &size);
        const COLORREF background = GetPixel(dc.get(), 0, 0);
        int left = Width(), right = -1;
        for (int y = 0; y < int(record_.cyp); ++y)
            for (int x = 0; x < Width(); ++x)
                if (GetPixel(dc.get(), x, y) != background) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_GE(right, left) << "no text painted";
        const int margin = (GetDeviceCaps(dc.get(), LOGPIXELSX) * 28 + 48) / 96;
        const int room = Width() - margin;
        if (size.cx <= room) {
            EXPECT_NEAR(size.cx, right - left + 1, 4);
            EXPECT_NEAR((margin + Width()) / 2, (left + right) / 2, 3);
        } else {
            EXPECT_GE(right - left + 1, room - 10);
            EXPECT_GE(left, margin);
        }
    }

    raii::UniqueWindow parent_;
    DialerTodayItem item_;
    HWND window_ = nullptr;
    TODAYLISTITEM record_{};
    DWORD cookie_ = 0;
};

TEST_F(TodayItemTest, UntilTheObjectExistsTheItemIsThirtyTwoHighAndLoading) {
    EXPECT_EQ(TRUE, Query());
    EXPECT_EQ(32u, record_.cyp);
    EXPECT_EQ(FALSE, Query());
    ExpectLine(L"Movarin Dialer loading ...");
    // No object: arrows and taps go to the default handling.
    EXPECT_EQ(0, Send(WM_TODAYCUSTOM_USERNAVIGATION, VK_DOWN));
}

TEST_F(TodayItemTest, ACreationFailureIsShownAndTriedAgain) {
    // The ProgID is there, the class is not.
    Send(WM_TIMER, kPanelTimerId);
    EXPECT_EQ(TRUE, Query());
    EXPECT_EQ(32u, record_.cyp);
    ExpectLine(L"Please reinstall Movarin Dialer.Error 80040154");

    Serve();
    Send(WM_TIMER, kPanelTimerId);
    StoreList(NumberedContacts(3));
    SetOption(L"Lines", 1);
    SetRows(1, 40, 8);
    EXPECT_EQ(TRUE, Query());
    EXPECT_EQ(48u, record_.cyp);
    EXPECT_EQ(L"Movarin Dialer loading ...", item_.StatusText());
}

TEST_F(TodayItemTest, TheItemFollowsTheTodayScreensWidth) {
    Send(WM_TIMER, kPanelTimerId);
    EXPECT_EQ(240, Width());
    // The first timer only stores the width.
    SetWindowPos(parent_.get(), nullptr, 0, 0, 320, 320, SWP_NOZORDER);
    EXPECT_EQ(240, Width());
    Send(WM_TIMER, kPanelTimerId);
    EXPECT_EQ(320, Width());
}

TEST_F(TodayItemTest, ATapTellsTheTodayScreenBeforeThePanelSeesIt) {
    StartWithObject();
    bool told = false, pressed = false;
    // An empty list: a press starts Callrun.
    seams::SetProgramStartHook([&](const wchar_t*, const wchar_t*, PROCESS_INFORMATION* info) {
        MSG msg;
        pressed = true;
        told = PeekMessageW(&msg, parent_.get(), TODAYM_TOOKSELECTION, TODAYM_TOOKSELECTION,
                            PM_NOREMOVE) &&
               reinterpret_cast<HWND>(msg.wParam) == window_;
        *info = {};
        return TRUE;
    });
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(told);
}

TEST_F(TodayItemTest, ArrowsOnTheLastRowLetTheTodayScreenMoveOn) {
    StoreList(NumberedContacts(4));
    SetOption(L"Lines", 2);
    SetRows(2, 48);
    StartWithObject();
    EXPECT_EQ(104u, record_.cyp);
    struct Case {
        const char* name;
        WPARAM key;
        LRESULT answer;
    } cases[] = {
        {"up on the first row", VK_UP, FALSE},
        {"down to the second row", VK_DOWN, TRUE},
        {"down on the last row", VK_DOWN, FALSE},
        {"right", VK_RIGHT, TRUE},
        {"left", VK_LEFT, TRUE},
        {"not an arrow", VK_RETURN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.answer, Send(WM_TODAYCUSTOM_USERNAVIGATION, c.key));
    }
}

// A tap's phone numbers dialog runs inside the object. The Today screen reloads its items
// whenever a panel registers, which destroys this window and so releases the object while the
// dialog is open; closing the dialog still stores into that object.
TEST_F(TodayItemTest, TheObjectOutlivesItsWindowUntilItsDialogCloses) {
    StoreList({{7, L"Zed", L"", L""}});  // no number: the action opens the phone numbers
    SetOption(L"Lines", 1);
    SetRows(1, 48);
    StartWithObject();
    SetDialerDialogHook({});  // the real dialogs
    const LONG before = comkit::ModuleLockCount();
    LONG lockedDuring = -1;
    bool shown = false;
    fw::SetModalDialogHook([&](HWND dialog) {
        shown = true;
        DestroyWindow(window_);
        lockedDuring = comkit::ModuleLockCount();
        SetDlgItemTextW(dialog, IDC_PHONES_PHONE, L"+1 555 0100");
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    size_t spoiled = 0;
    {
        FreedMemoryWatch watch;
        // Two taps on the cell: the second one runs its action.
        for (int tap = 0; tap < 2; ++tap) {
            Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(24, 26));
            Send(WM_LBUTTONUP, 0, MAKELPARAM(24, 26));
        }
        spoiled = watch.Spoiled();
    }
    fw::SetModalDialogHook(nullptr);
    ASSERT_TRUE(shown);
    // Before: the window's release ended the object under its own dialog.
    EXPECT_EQ(before, lockedDuring) << "the object went with its window";
    EXPECT_EQ(0u, spoiled) << "freed memory written";
    EXPECT_EQ(before - 1, comkit::ModuleLockCount()) << "released once the call returned";
    EXPECT_EQ(L"+1 555 0100",
              testreg::ReadString(HKEY_CURRENT_USER, kSettingsPath, L"ContactPhone_0"));
}

// The item's first paint of an empty list stores "Options" while another program holds the
// change counter's lock: the Today screen's thread does not wait for the lock, and the item's
// timer counts the change once it is free.
TEST_F(TodayItemTest, TheFirstLoadNeverWaitsForTheCounterAndIsCountedOnceItIsFree) {
    SetOption(L"cfgid", 20);
    DWORD took = 0;
    {
        CounterLockHeld lock;
        ASSERT_TRUE(lock.held());
        const DWORD start = GetTickCount();
        StartWithObject();
        took = GetTickCount() - start;
        EXPECT_EQ(std::vector<std::wstring>{L"Options"}, StoredNames());
        Send(WM_TIMER, kPanelTimerId);
        EXPECT_EQ(20u, Option(L"cfgid"));
    }
    // Before: the paint waited the counter's 2 s, and the change was never counted.
    EXPECT_LT(took, kChangeCounterWaitMs / 4);
    for (int tick = 0; tick < 2; ++tick) Send(WM_TIMER, kPanelTimerId);
    EXPECT_EQ(21u, Option(L"cfgid")) << "counted once";
}

}  // namespace
