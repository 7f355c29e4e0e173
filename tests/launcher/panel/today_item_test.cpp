// The launcher's Today item window under a test Today screen: the item creates the panel
// object by its ProgID (served here by this program on a recording view) and is driven by the
// Today screen's messages.
#include <gtest/gtest.h>

#include <thread>

#include "ce_calls/ce_system.h"
#include "comkit/class_factory.h"
#include "comkit/module.h"
#include "drawn_rows.h"
#include "launcher_today_item.h"
#include "panel_fixture.h"
#include "registry_sandbox.h"
#include "test_today_screen.h"
#include "today_item_fixture.h"

namespace {

constexpr wchar_t kProgIdKey[] = L"Tilegrid.MovarinLauncherHome";

RecordingView* gServedView = nullptr;

HRESULT CreateOnRecordingView(REFIID iid, void** out) {
    auto view = std::make_unique<RecordingView>();
    gServedView = view.get();
    auto* object = new MovarinLauncherHome(std::move(view));
    object->AddRef();
    const HRESULT hr = object->QueryInterface(iid, out);
    object->Release();
    return hr;
}

const comkit::ClassEntry kServedClasses[] = {
    {&CLSID_MovarinLauncherHome, &CreateOnRecordingView, nullptr}};

size_t Count(const std::vector<std::wstring>& calls, const wchar_t* name) {
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), std::wstring(name)));
}

class TodayItemTest : public TodayItemFixture {
protected:
    static void SetUpTestSuite() { ServeClasses(kServedClasses); }

    void SetUp() override {
        gServedView = nullptr;
        ServeProgId(true);
        MakeWindow([this](HWND parent) {
            return item_.Initialize(GetModuleHandleW(nullptr), parent);
        });
    }

    static void ServeProgId(bool serve) {
        testreg::DeleteTree(HKEY_CLASSES_ROOT, kProgIdKey);
        if (serve)
            testreg::WriteString(HKEY_CLASSES_ROOT, L"Tilegrid.MovarinLauncherHome\\CLSID", L"",
                                 L"{94359AE7-2C69-4099-9664-AFE65A197AB0}");
    }

    // The first timer starts the host, the next refresh query creates the object.
    RecordingView* StartWithObject(TODAYLISTITEM& record) {
        Send(WM_TIMER, kPanelTimerId);
        EXPECT_EQ(1, Query(record));
        return gServedView;
    }
    void Repaint() { RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

    LauncherTodayItem item_;
};

TEST_F(TodayItemTest, BeforeItStartsTheItemIsThirtyTwoPixelsHigh) {
    TODAYLISTITEM record{};
    EXPECT_EQ(1, Query(record));
    EXPECT_EQ(32u, record.cyp);
    EXPECT_EQ(0, Query(record));
    EXPECT_EQ(nullptr, gServedView);  // no object before the first timer
    // Arrow keys keep the selection on the item while there is no object.
    EXPECT_EQ(1, Send(WM_TODAYCUSTOM_USERNAVIGATION, VK_DOWN));
    EXPECT_EQ(0, Send(WM_TODAYCUSTOM_QUERYREFRESHCACHE, 0));
}

TEST_F(TodayItemTest, RefreshQueriesCreateTheObjectAndFollowItsHeight) {
    TODAYLISTITEM record{};
    record.cyp = 32;
    RecordingView* view = StartWithObject(record);
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(60u, record.cyp);  // the panel's height for the item window
    EXPECT_EQ(240, view->lastWidth);

    struct QueryCase {
        const wchar_t* name;
        int height;
        DWORD recordHeight;
        LRESULT expected;
        DWORD after;
    } cases[] = {
        {L"unchanged", 60, 60, 0, 60},
        {L"panel grew", 90, 60, 1, 90},
        {L"record without a height", 90, 0, 1, 90},
    };
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.name);
        view->height = c.height;
        record.cyp = c.recordHeight;
        view->calls.clear();
        EXPECT_EQ(c.expected, Query(record));
        EXPECT_EQ(c.after, record.cyp);
        // Every query runs one timer cycle of the panel.
        EXPECT_EQ(1u, Count(view->calls, L"AnimationStep"));
    }
}

TEST_F(TodayItemTest, CreationFailureShowsTheErrorStateAndIsRetried) {
    ServeProgId(false);
    TODAYLISTITEM record{};
    Send(WM_TIMER, kPanelTimerId);
    EXPECT_EQ(1, Query(record));
    EXPECT_EQ(32u, record.cyp);
    EXPECT_EQ(nullptr, gServedView);
    ServeProgId(true);
    EXPECT_EQ(1, Query(record));
    EXPECT_NE(nullptr, gServedView);
}

// The item joins the multithreaded apartment to create its object, once however often a failed
// creation is retried, and leaves it when its window is gone: the Today screen's thread is back
// as it was (here a thread of its own, so that the suite's apartment stays).
TEST_F(TodayItemTest, TheItemsComStartIsUndoneWithItsWindowHoweverOftenItRetried) {
    const struct {
        const char* what;
        bool served;
        int queries;
    } cases[] = {{"created at once", true, 1}, {"retried three times", false, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ServeProgId(c.served);
        gServedView = nullptr;
        HRESULT afterwards = E_FAIL;
        bool created = false;
        std::thread([&] {
            raii::UniqueWindow parent = CreateTestTodayScreen();
            LauncherTodayItem item;
            HWND window = item.Initialize(GetModuleHandleW(nullptr), parent.get());
            if (!window) return;
            SendMessageW(window, WM_TIMER, kPanelTimerId, 0);
            TODAYLISTITEM record{};
            for (int i = 0; i < c.queries; ++i)
                SendMessageW(window, WM_TODAYCUSTOM_QUERYREFRESHCACHE,
                             reinterpret_cast<WPARAM>(&record), 0);
            created = gServedView != nullptr;
            DestroyWindow(window);
            // A thread still in the multithreaded apartment cannot take a single-threaded one.
            afterwards = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            if (SUCCEEDED(afterwards)) CoUninitialize();
        }).join();
        EXPECT_EQ(c.served, created);
        EXPECT_EQ(S_OK, afterwards);
    }
}

TEST_F(TodayItemTest, NavigationLetsTheTodayScreenMoveOnOnlyWhenThePanelCannot) {
    TODAYLISTITEM record{};
    RecordingView* view = StartWithObject(record);
    ASSERT_NE(nullptr, view);
    view->rowStepResult = 1;  // the last row
    EXPECT_EQ(0, Send(WM_TODAYCUSTOM_USERNAVIGATION, VK_DOWN));
    view->rowStepResult = 0;
    EXPECT_EQ(1, Send(WM_TODAYCUSTOM_USERNAVIGATION, VK_DOWN));
    EXPECT_EQ(1, Send(WM_TODAYCUSTOM_USERNAVIGATION, VK_RIGHT));
    view->calls.clear();
    Send(WM_TODAYCUSTOM_USERNAVIGATION, VK_RETURN);
    EXPECT_EQ(0u, Count(view->calls, L"SelectNext"));
    Send(WM_TODAYCUSTOM_ACTION, VK_RETURN);
    EXPECT_EQ(1u, Count(view->calls, L"ActivateSelection"));
}

TEST_F(TodayItemTest, TapTellsTheTodayScreenAndReachesTheTouchInput) {
    TODAYLISTITEM record{};
    RecordingView* view = StartWithObject(record);
    ASSERT_NE(nullptr, view);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, 34));
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, parent_.get(), TODAYM_TOOKSELECTION, TODAYM_TOOKSELECTION,
                             PM_REMOVE));
    EXPECT_EQ(reinterpret_cast<WPARAM>(window_), msg.wParam);
    Send(WM_LBUTTONUP, 0, MAKELPARAM(12, 34));
    ASSERT_EQ(2u, view->mouse.size());
    EXPECT_EQ(12, view->mouse[0].x);
    EXPECT_EQ(34, view->mouse[0].y);
    EXPECT_EQ(UINT(WM_LBUTTONDOWN), view->mouse[0].message);
    EXPECT_EQ(UINT(WM_LBUTTONUP), view->mouse[1].message);
}

TEST_F(TodayItemTest, PaintHandsTheTodayColoursAndAMoveOnce) {
    TODAYLISTITEM record{};
    RecordingView* view = StartWithObject(record);
    ASSERT_NE(nullptr, view);
    SetWindowPos(window_, nullptr, 0, 0, 240, 60, SWP_NOZORDER | SWP_NOACTIVATE);
    Send(WM_MOVE);
    view->calls.clear();
    Repaint();
    Repaint();
    EXPECT_EQ(1u, Count(view->calls, L"DropRowBitmaps"));
    ASSERT_EQ(2u, view->paints.size());
    EXPECT_EQ(window_, view->paints[1].desktopWindow);
    EXPECT_EQ(60, view->paints[1].rect.bottom);
    EXPECT_FALSE(view->paints[1].selected);

    EXPECT_EQ(1, Send(WM_TODAYCUSTOM_RECEIVEDSELECTION));
    Repaint();
    ASSERT_EQ(3u, view->paints.size());
    EXPECT_TRUE(view->paints[2].selected);
    EXPECT_EQ(kTodayHighlight, view->paints[2].highlight);
}

// The panel's text is an eighth of an inch at the phone's density ("Dpi" of the device's
// "Display"): twice the pixels on a 192-dpi phone as on a 96-dpi one.
TEST_F(TodayItemTest, ThePanelPaintsInAnEighthOfAnInchAtThePhonesDensity) {
    TODAYLISTITEM record{};
    RecordingView* view = StartWithObject(record);
    ASSERT_NE(nullptr, view);
    SetWindowPos(window_, nullptr, 0, 0, 240, 60, SWP_NOZORDER | SWP_NOACTIVATE);
    Repaint();
    ASSERT_FALSE(view->paints.empty());
    raii::WindowDC screen(nullptr);
    const int dpi = CeGetDeviceCaps(screen.get(), LOGPIXELSY);
    EXPECT_EQ(-(dpi + 4) / 8, view->paints.back().fontHeight) << "at " << dpi << " dpi";
}

// Without its panel the item says why in its own line, an eighth of an inch (9 points) at the
// phone's density, in a face that grows with it. The raster "System" face kept its 96-dpi
// glyphs at every density.
TEST_F(TodayItemTest, ItsOwnLineIsAnEighthOfAnInchHighAtThePhonesDensity) {
    ServeProgId(false);
    TODAYLISTITEM record{};
    Send(WM_TIMER, kPanelTimerId);
    EXPECT_EQ(1, Query(record));
    ASSERT_EQ(nullptr, gServedView);
    SetWindowPos(window_, nullptr, 0, 0, 240, 60, SWP_NOZORDER | SWP_NOACTIVATE);
    Repaint();
    raii::WindowDC dc(window_);
    const COLORREF background = GetPixel(dc.get(), 0, 0);
    EXPECT_TRUE(InkIsPointsHigh(DrawnRows(240, 60, [&](int x, int y) {
                                    return GetPixel(dc.get(), x, y) != background;
                                }),
                                9));
}

TEST_F(TodayItemTest, DefaultMessagesBringOneTimerCycleSoon) {
    TODAYLISTITEM record{};
    RecordingView* view = StartWithObject(record);
    ASSERT_NE(nullptr, view);
    PumpFor(100);  // whatever the start queued
    view->calls.clear();
    Send(WM_TODAYCUSTOM_LOSTSELECTION);
    PumpFor(300);
    // 10 ms later one timer event, after which the panel settles at 2000 ms.
    EXPECT_EQ(1u, Count(view->calls, L"AnimationStep"));
}

// The Today screen calls ordinal 240 of the library for every item window it makes. Each new
// window starts unstarted (no object before its own first timer) and learns the width of its
// own screen rather than the last one's.
TEST_F(TodayItemTest, EachWindowOfOrdinal240StartsAfresh) {
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring library = program;
    library = library.substr(0, library.find_last_of(L"\\/") + 1) + L"Tilegrid.dll";
    raii::UniqueModule tilegrid(LoadLibraryW(library.c_str()));
    ASSERT_TRUE(tilegrid) << testing::PrintToString(library);
    using InitializeCustomItem = HWND(WINAPI*)(TODAYLISTITEM*, HWND);
    const auto initialize = reinterpret_cast<InitializeCustomItem>(
        GetProcAddress(tilegrid.get(), MAKEINTRESOURCEA(240)));
    ASSERT_TRUE(initialize);
    auto screen = [](int width) {
        return raii::UniqueWindow(CreateWindowExW(0, L"TestTodayScreen", L"Today",
                                                  WS_POPUP | WS_VISIBLE, 0, 0, width, 320, nullptr,
                                                  nullptr, GetModuleHandleW(nullptr), nullptr));
    };

    // A first window runs up to its object (served by this program's class object) and goes.
    raii::UniqueWindow narrow = screen(240);
    HWND first = initialize(nullptr, narrow.get());
    ASSERT_TRUE(first);
    SendMessageW(first, WM_TIMER, kPanelTimerId, 0);
    TODAYLISTITEM record{};
    SendMessageW(first, WM_TODAYCUSTOM_QUERYREFRESHCACHE, reinterpret_cast<WPARAM>(&record), 0);
    ASSERT_NE(nullptr, gServedView);
    DestroyWindow(first);

    gServedView = nullptr;
    raii::UniqueWindow wide = screen(320);
    HWND second = initialize(nullptr, wide.get());
    ASSERT_TRUE(second);
    TODAYLISTITEM fresh{};
    EXPECT_EQ(1, SendMessageW(second, WM_TODAYCUSTOM_QUERYREFRESHCACHE,
                              reinterpret_cast<WPARAM>(&fresh), 0));
    EXPECT_EQ(32u, fresh.cyp);
    EXPECT_EQ(nullptr, gServedView) << "no object before the new window's first timer";
    SendMessageW(second, WM_TIMER, kPanelTimerId, 0);
    RECT own{};
    GetWindowRect(second, &own);
    EXPECT_EQ(240, own.right - own.left) << "the first timer only learns the screen's width";
    DestroyWindow(second);
}

TEST_F(TodayItemTest, DestroyingTheWindowReleasesTheObject) {
    const LONG before = comkit::ModuleLockCount();
    TODAYLISTITEM record{};
    ASSERT_NE(nullptr, StartWithObject(record));
    EXPECT_EQ(before + 1, comkit::ModuleLockCount());
    DestroyWindow(window_);
    EXPECT_EQ(before, comkit::ModuleLockCount());
}

// A touch may open a dialog or a message box inside the object, and the Today screen reloads
// its items meanwhile whenever a panel registers, which destroys this window and so releases
// the object.
TEST_F(TodayItemTest, TheObjectOutlivesItsWindowUntilTheTouchReturns) {
    const LONG before = comkit::ModuleLockCount();
    TODAYLISTITEM record{};
    RecordingView* view = StartWithObject(record);
    ASSERT_NE(nullptr, view);
    LONG lockedDuring = -1;
    view->duringTouch = [&] {
        DestroyWindow(window_);
        lockedDuring = comkit::ModuleLockCount();
    };
    Send(WM_LBUTTONUP, 0, MAKELPARAM(12, 34));
    // Before: the window's release ended the object under its own call.
    EXPECT_EQ(before + 1, lockedDuring) << "the object went with its window";
    EXPECT_EQ(before, comkit::ModuleLockCount()) << "released once the touch returned";
}

}  // namespace
