// The task manager's Today item under a test Today screen: the item creates the panel object
// by its ProgID (served here by this program on a recording model) and is driven by the Today
// screen's messages.
#include <gtest/gtest.h>

#include "ce_calls/ce_system.h"
#include "comkit/class_factory.h"
#include "comkit/module.h"
#include "drawn_rows.h"
#include "gdi_objects.h"
#include "panel_fixture.h"
#include "registry_sandbox.h"
#include "task_today_item.h"
#include "test_today_screen.h"
#include "today_item_fixture.h"

namespace {

constexpr wchar_t kProgIdKey[] = L"Procboard.MovarinTaskManagerHome";
// A panel class whose SetTodayColor fails, as a call to an object that went away does.
constexpr GUID kFailingClsid = {
    0x5d0c2f8e, 0x1b7a, 0x4c53, {0x8e, 0x61, 0x2a, 0x9b, 0x44, 0x0d, 0x7c, 0x13}};

RecordingModel* gServedModel = nullptr;
int gServedHeight = 32;

HRESULT CreateOnRecordingModel(REFIID iid, void** out) {
    auto model = std::make_unique<RecordingModel>();
    model->height = gServedHeight;
    gServedModel = model.get();
    auto* object = new MovarinTaskManagerHome(std::move(model));
    object->AddRef();
    const HRESULT hr = object->QueryInterface(iid, out);
    object->Release();
    return hr;
}

class FailingColorPanel final : public PanelObject<FailingColorPanel, IMovarinTaskManagerHome2> {
public:
    static constexpr const CLSID& kClassId = kFailingClsid;
    FailingColorPanel() : PanelObject(L"TaskManager", 500) {}
    STDMETHODIMP GetHeight(int* height) override {
        if (height) *height = 32;
        return S_OK;
    }
    STDMETHODIMP OnEvent(HomePluginEvent*) override { return S_OK; }
    STDMETHODIMP DoDetails(LONG, LONG, LONG) override { return E_NOTIMPL; }
    STDMETHODIMP GetTimerPeriod(LONG, LONG* period) override {
        if (period) *period = 500;
        return S_OK;
    }
    STDMETHODIMP OnMouseClick(LONG, LONG, LONG, LONG*) override { return S_FALSE; }
    STDMETHODIMP CustomItemOptions(LONG, LONG, LONG, LONG, LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP SetTodayColor(LONG, LONG) override { return RPC_E_DISCONNECTED; }
};

HRESULT CreateFailing(REFIID iid, void** out) {
    auto* object = new FailingColorPanel;
    object->AddRef();
    const HRESULT hr = object->QueryInterface(iid, out);
    object->Release();
    return hr;
}

const comkit::ClassEntry kServedClasses[] = {
    {&CLSID_MovarinTaskManagerHome, &CreateOnRecordingModel, nullptr},
    {&kFailingClsid, &CreateFailing, nullptr}};

class TaskTodayItemTest : public TodayItemFixture {
protected:
    static void SetUpTestSuite() { ServeClasses(kServedClasses); }

    void SetUp() override {
        gServedModel = nullptr;
        gServedHeight = 32;
        Serve(L"{74391859-3719-4398-B1A7-2DCB1A54C119}");
        MakeWindow([this](HWND parent) {
            return item_.Initialize(GetModuleHandleW(nullptr), nullptr, parent);
        });
    }

    // The ProgID names `clsid`, or nothing.
    static void Serve(const wchar_t* clsid) {
        testreg::DeleteTree(HKEY_CLASSES_ROOT, kProgIdKey);
        if (clsid) testreg::WriteString(HKEY_CLASSES_ROOT, L"Procboard.MovarinTaskManagerHome\\CLSID", L"", clsid);
    }

    RecordingModel* StartWithObject(DWORD height = 40) {
        gServedHeight = static_cast<int>(height);
        TODAYLISTITEM record{};
        EXPECT_EQ(TRUE, Query(record));
        EXPECT_EQ(height, record.cyp);
        SetWindowPos(window_, nullptr, 0, 0, 240, static_cast<int>(height), SWP_NOZORDER | SWP_NOACTIVATE);
        return gServedModel;
    }
    // What the item shows at (x, y), read back from the screen.
    COLORREF Shown(int x, int y) {
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        raii::WindowDC dc(window_);
        return GetPixel(dc.get(), x, y);
    }
    int DarkPixels() {
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        raii::WindowDC dc(window_);
        int dark = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 240; ++x) dark += GetPixel(dc.get(), x, y) == RGB(0, 0, 0);
        return dark;
    }

    TaskTodayItemHost item_;
};

TEST_F(TaskTodayItemTest, AnItemPassedDisabledGetsNoWindow) {
    TaskTodayItemHost other;
    TODAYLISTITEM record{};
    record.enabled = FALSE;
    EXPECT_EQ(nullptr, other.Initialize(GetModuleHandleW(nullptr), &record, parent_.get()));
    record.enabled = TRUE;
    HWND made = other.Initialize(GetModuleHandleW(nullptr), &record, parent_.get());
    EXPECT_NE(nullptr, made);
    wchar_t name[64] = {};
    GetClassNameW(made, name, 64);
    EXPECT_STREQ(L"MovarinTaskManagerClass", name);
    EXPECT_EQ(DWORD(WS_CHILD | WS_VISIBLE), GetWindowLongW(made, GWL_STYLE) & (WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
    DestroyWindow(made);
}

TEST_F(TaskTodayItemTest, WithoutAnObjectTheItemIs32HighAndShowsTheSecondError) {
    Serve(nullptr);
    TODAYLISTITEM record{};
    EXPECT_EQ(TRUE, Query(record));
    EXPECT_EQ(32u, record.cyp);
    EXPECT_EQ(FALSE, Query(record));
    EXPECT_EQ(nullptr, gServedModel);
    SetWindowPos(window_, nullptr, 0, 0, 240, 32, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_GT(DarkPixels(), 20) << "\"Error 2: please reinstall MovarinTaskManager\"";
    EXPECT_EQ(FALSE, Send(WM_TODAYCUSTOM_QUERYREFRESHCACHE, 0));

    // The next query tries again.
    Serve(L"{74391859-3719-4398-B1A7-2DCB1A54C119}");
    gServedHeight = 32;
    EXPECT_EQ(FALSE, Query(record)) << "created, and the panel's height is the one stored";
    EXPECT_NE(nullptr, gServedModel);
}

TEST_F(TaskTodayItemTest, RefreshQueriesCreateTheObjectOnceAndFollowItsHeight) {
    RecordingModel* model = StartWithObject(40);
    ASSERT_NE(nullptr, model);
    // The object has the item window for its Alt+Tab hot key.
    EXPECT_EQ(window_, model->altTabWindow);
    EXPECT_EQ(1u, model->Count(L"RegisterSwitchHotKey"));
    const struct {
        const wchar_t* name;
        int height;
        DWORD recordHeight;
        LRESULT expected;
        DWORD after;
    } cases[] = {
        {L"unchanged", 40, 40, FALSE, 40},
        {L"panel grew", 80, 40, TRUE, 80},
        {L"record without a height", 80, 0, TRUE, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model->height = c.height;
        TODAYLISTITEM record{};
        record.cyp = c.recordHeight;
        EXPECT_EQ(c.expected, Query(record));
        EXPECT_EQ(c.after, record.cyp);
    }
    EXPECT_EQ(model, gServedModel) << "one object";
}

TEST_F(TaskTodayItemTest, ArrowsReachThePanelAndUnusedOnesLetTheTodayScreenMoveOn) {
    RecordingModel* model = StartWithObject();
    ASSERT_NE(nullptr, model);
    model->keyResult = S_OK;
    EXPECT_EQ(TRUE, Send(WM_TODAYCUSTOM_USERNAVIGATION, VK_RIGHT));
    model->keyResult = S_FALSE;
    EXPECT_EQ(FALSE, Send(WM_TODAYCUSTOM_USERNAVIGATION, VK_RIGHT));
    EXPECT_EQ(FALSE, Send(WM_TODAYCUSTOM_USERNAVIGATION, VK_RETURN));
    EXPECT_EQ((std::vector<std::wstring>{L"KeyDown 39", L"KeyDown 39"}),
              std::vector<std::wstring>(model->calls.end() - 2, model->calls.end()));
    model->calls.clear();
    Send(WM_TODAYCUSTOM_ACTION, VK_RETURN);
    EXPECT_EQ(std::vector<std::wstring>{L"SelectedAction"}, model->calls);
}

TEST_F(TaskTodayItemTest, TheHotKeyGoesOnAsClickActionTwo) {
    RecordingModel* model = StartWithObject();
    ASSERT_NE(nullptr, model);
    Send(WM_HOTKEY, 0xC000 + 193, MAKELPARAM(MOD_WIN, 193));
    ASSERT_EQ(1u, model->clicks.size());
    EXPECT_EQ(0xC000 + 193, model->clicks[0].x);
    EXPECT_EQ(MAKELPARAM(MOD_WIN, 193), model->clicks[0].y);
    EXPECT_EQ(2, model->clicks[0].action);
}

TEST_F(TaskTodayItemTest, TapsTellTheTodayScreenAndReachThePanelAsActionsZeroAndOne) {
    RecordingModel* model = StartWithObject();
    ASSERT_NE(nullptr, model);
    for (UINT message : {UINT(WM_LBUTTONDOWN), UINT(WM_LBUTTONUP)}) {
        Send(message, 0, MAKELPARAM(12, 34));
        MSG msg;
        ASSERT_TRUE(PeekMessageW(&msg, parent_.get(), TODAYM_TOOKSELECTION, TODAYM_TOOKSELECTION, PM_REMOVE));
        EXPECT_EQ(reinterpret_cast<WPARAM>(window_), msg.wParam);
    }
    ASSERT_EQ(2u, model->clicks.size());
    EXPECT_EQ(12, model->clicks[0].x);
    EXPECT_EQ(34, model->clicks[0].y);
    EXPECT_EQ(0, model->clicks[0].action);
    EXPECT_EQ(1, model->clicks[1].action);
}

TEST_F(TaskTodayItemTest, PaintDrawsThePanelOverTheWatermarkThroughABackBuffer) {
    RecordingModel* model = StartWithObject(40);
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(kTodayWatermark, Shown(5, 5)) << "the Today screen's background first";
    model->paintColor = RGB(200, 10, 10);
    EXPECT_EQ(TRUE, Send(WM_TODAYCUSTOM_RECEIVEDSELECTION));
    EXPECT_EQ(RGB(200, 10, 10), Shown(5, 5));
    ASSERT_FALSE(model->paints.empty());
    const RecordingModel::PaintCall& paint = model->paints.back();
    EXPECT_EQ(240, paint.rect.right);
    EXPECT_EQ(40, paint.rect.bottom);
    EXPECT_TRUE(paint.focused);
    EXPECT_EQ(kTodayHighlight, paint.highlight) << "handed over by SetTodayColor";
    EXPECT_EQ(kTodayHighlightedText, paint.textColor);
    EXPECT_EQ(DWORD(OBJ_MEMDC), paint.dcType);
    // Its text is 7 points at the phone's density ("Dpi" of the device's "Display"): twice the
    // pixels on a 192-dpi phone as on a 96-dpi one.
    raii::WindowDC screen(nullptr);
    const int dpi = CeGetDeviceCaps(screen.get(), LOGPIXELSY);
    EXPECT_EQ(-MulDiv(dpi, 7, 72), paint.fontHeight) << "at " << dpi << " dpi";
}

// The status line is drawn in 7 points at the phone's density ("Dpi" of the device's
// "Display"), as the home screen's line grows with it: its ink is between two thirds and all
// of those pixels high, so twice as high on a 192-dpi phone as on a 96-dpi one. The raster
// "System" face drew it 10 pixels high at 96 dpi, and the 192-dpi line only 1.5 times as high.
TEST_F(TaskTodayItemTest, TheStatusLineIsSevenPointsHighAtThePhonesDensity) {
    RecordingModel* model = StartWithObject(60);
    ASSERT_NE(nullptr, model);
    model->paintText = L"23 of 64MB.80%.";
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    raii::WindowDC dc(window_);
    EXPECT_TRUE(InkIsPointsHigh(DrawnRows(240, 60, [&](int x, int y) {
                                    return GetPixel(dc.get(), x, y) != kTodayWatermark;
                                }),
                                7));
}

// A failed SetTodayColor ends the paint, and everything the paint made goes with it.
TEST_F(TaskTodayItemTest, AFailedPaintGivesBackItsContextBitmapAndFont) {
    Serve(L"{5D0C2F8E-1B7A-4C53-8E61-2A9B440D7C13}");
    TODAYLISTITEM record{};
    ASSERT_EQ(TRUE, Query(record));
    SetWindowPos(window_, nullptr, 0, 0, 240, 32, SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const int before = LiveGdiObjects();
    ASSERT_GT(before, 0);
    for (int i = 0; i < 50; ++i) {
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        RECT update{};
        EXPECT_FALSE(GetUpdateRect(window_, &update, FALSE));
    }
    EXPECT_LT(LiveGdiObjects() - before, 10);
}

TEST_F(TaskTodayItemTest, TheItemFollowsTheTodayScreensWidthFromTheSecondTickOn) {
    RecordingModel* model = StartWithObject(40);
    ASSERT_NE(nullptr, model);
    auto width = [&] {
        RECT rect{};
        GetWindowRect(window_, &rect);
        return rect.right - rect.left;
    };
    SetWindowPos(window_, nullptr, 0, 0, 200, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    Send(WM_TIMER, 100);
    EXPECT_EQ(200, width()) << "the first tick only notes the screen's width";
    SetWindowPos(parent_.get(), nullptr, 0, 0, 320, 240, SWP_NOZORDER | SWP_NOACTIVATE);
    Send(WM_TIMER, 100);
    EXPECT_EQ(320, width());
    EXPECT_EQ(2u, model->Count(L"RefreshTasks")) << "each tick is one timer event of the panel";
}

TEST_F(TaskTodayItemTest, TicksRunAtThePanelsPeriod) {
    RecordingModel* model = StartWithObject();
    ASSERT_NE(nullptr, model);
    model->animating = TRUE;
    Send(WM_TIMER, 100);  // the panel now asks for 10 ms
    model->calls.clear();
    PumpFor(300);
    EXPECT_GT(model->Count(L"RefreshTasks"), 5u);
}

TEST_F(TaskTodayItemTest, DestroyingTheWindowTakesTheHotKeyOffAndReleasesTheObject) {
    const LONG before = comkit::ModuleLockCount();
    RecordingModel* model = StartWithObject();
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(before + 1, comkit::ModuleLockCount());
    int unregistered = 0;
    model->unregistered = &unregistered;
    DestroyWindow(window_);
    EXPECT_EQ(1, unregistered);
    EXPECT_EQ(before, comkit::ModuleLockCount());
}

// A tap may run a dialog inside the object, and the Today screen reloads its items meanwhile
// whenever a panel registers, which destroys this window and so releases the object.
TEST_F(TaskTodayItemTest, TheObjectOutlivesItsWindowUntilTheTapReturns) {
    const LONG before = comkit::ModuleLockCount();
    RecordingModel* model = StartWithObject();
    ASSERT_NE(nullptr, model);
    LONG lockedDuring = -1;
    model->duringClick = [&] {
        DestroyWindow(window_);
        lockedDuring = comkit::ModuleLockCount();
    };
    Send(WM_LBUTTONUP, 0, MAKELPARAM(12, 20));
    // Before: the window's release ended the object under its own call.
    EXPECT_EQ(before + 1, lockedDuring) << "the object went with its window";
    EXPECT_EQ(before, comkit::ModuleLockCount()) << "released once the tap returned";
}

}  // namespace
