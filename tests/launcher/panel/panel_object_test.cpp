// The launcher panel object against a recording view and host environment: its interface
// map, the host events and the refresh timer they arm.
#include <gtest/gtest.h>

#include "panel_fixture.h"

namespace {

// Querying IUnknown must return the same pointer as the home interface cast to IUnknown, so that
// the object's identity is that of the dual interface.
TEST_F(PanelFixture, InterfaceMapAnswersThePanelInterfacesOnly) {
    raii::ComPtr<IUnknown> identity;
    ASSERT_EQ(S_OK, home->QueryInterface(IID_IUnknown, identity.put_void()));
    // IUnknown is the first entry of the map: the dual interface.
    EXPECT_EQ(static_cast<IUnknown*>(home.get()), identity.get());

    // Each entry gives a name, an IID and a flag. The five panel interfaces are flagged true and
    // IObjectWithSite, IPersist and IClassFactory false; by the test's name, the map answers only
    // the true ones. The map is checked against the panel's class id.
    ExpectInterfaceMap({{L"IMovarinLauncherHome", __uuidof(IMovarinLauncherHome), true},
                        {L"IDispatch", IID_IDispatch, true},
                        {L"ISupportErrorInfo", IID_ISupportErrorInfo, true},
                        {L"IHomePlugin", __uuidof(IHomePlugin), true},
                        {L"IPersistStream", IID_IPersistStream, true},
                        {L"IObjectWithSite", IID_IObjectWithSite, false},
                        {L"IPersist", IID_IPersist, false},
                        {L"IClassFactory", IID_IClassFactory, false}},
                       CLSID_MovarinLauncherHome);
    // IDispatch must come back as the home pointer itself, so a dispatch call lands on the dual
    // interface's own table.
    raii::ComPtr<IDispatch> dispatch;
    ASSERT_EQ(S_OK, home->QueryInterface(IID_IDispatch, dispatch.put_void()));
    EXPECT_EQ(static_cast<IDispatch*>(home.get()), dispatch.get());
}

TEST_F(PanelFixture, DispatchReachesTheMethodsByTheirIds) {
    raii::ComPtr<IDispatch> dispatch;
    ASSERT_EQ(S_OK, home->QueryInterface(IID_IDispatch, dispatch.put_void()));
    UINT count = 0;
    EXPECT_EQ(S_OK, dispatch->GetTypeInfoCount(&count));
    // A single type info is expected: the one for the dual interface.
    EXPECT_EQ(1u, count);
    const wchar_t* names[] = {L"Test", L"DoDetails", L"QueryRefresh", L"GetTimerPeriod",
                              L"UpdateFocus", L"SetDesktopWindow", L"DestroyWindow",
                              L"OnMouseClick", L"SetTodayColor", L"Translate"};
    // Ids pair with the names by position. Id 2 is skipped, so Test is 1, DoDetails is 3, and the
    // rest run on up to Translate at 11.
    const DISPID ids[] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    ExpectDispatchIds(names, ids);
    // SetTodayColor through Invoke, seen by the next unselected-then-selected paint.
    VARIANT args[2];
    VariantInit(&args[0]);
    VariantInit(&args[1]);
    V_VT(&args[0]) = VT_I4;
    V_I4(&args[0]) = 0x123456;  // last argument first
    V_VT(&args[1]) = VT_I4;
    V_I4(&args[1]) = 5;
    // There are two positional arguments and no named ones. Id 10 is SetTodayColor, so with the
    // reversed order this calls SetTodayColor(5, 0x123456).
    DISPPARAMS params{args, nullptr, 2, 0};
    EXPECT_EQ(S_OK, dispatch->Invoke(10, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr,
                                     nullptr));
    raii::UniqueMemDC dc(CreateCompatibleDC(nullptr));
    // No site is set here, so the selected paint's highlight is the Today colour, as the no-site
    // test below also shows.
    PaintInto(dc.get(), TRUE);
    ASSERT_EQ(1u, view->paints.size());
    EXPECT_EQ(COLORREF(0x123456), view->paints[0].highlight);
}

TEST_F(PanelFixture, KeysAnswerWhetherTheSelectionMovedAndRearmTheTimer) {
    UseSite();
    struct KeyCase {
        const wchar_t* name;
        UINT key;
        int rowStep;
        HRESULT expected;
        const wchar_t* call;
    } cases[] = {
        {L"Right", VK_RIGHT, 1, 0, L"SelectNext"},
        {L"Left", VK_LEFT, 1, 0, L"SelectPrevious"},
        {L"Down on the last row", VK_DOWN, 1, 1, L"SelectNextRow"},
        {L"Down between rows", VK_DOWN, 0, 0, L"SelectNextRow"},
        {L"Up on the first row", VK_UP, 1, 1, L"SelectPreviousRow"},
        {L"Return", VK_RETURN, 1, 0, nullptr},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        view->calls.clear();
        // The view answers its row moves with this value. Only the Down and Up cases hand it back
        // as the event's result (1 on the last or first row, 0 between rows). Right, Left and
        // Return answer 0 whatever it holds.
        view->rowStepResult = c.rowStep;
        site.Clear();
        EXPECT_EQ(c.expected, Send(kHomeEventKey, c.key, TRUE));
        if (c.call) {
            ASSERT_EQ(1u, view->calls.size());
            EXPECT_EQ(c.call, view->calls[0]);
        } else {
            EXPECT_TRUE(view->calls.empty());
        }
        // Without a desktop window the panel repaints through the host, without erase.
        EXPECT_EQ(std::vector<BOOL>{FALSE}, site.invalidates);
        // Every key case ends with exactly one timer request, of 10 ms.
        EXPECT_EQ(std::vector<DWORD>{10}, site.timers);
    }
}

TEST_F(PanelFixture, FirstPaintStartsTheRefreshTimerOnce) {
    UseSite();
    raii::UniqueMemDC dc(CreateCompatibleDC(nullptr));
    EXPECT_EQ(S_OK, PaintInto(dc.get(), FALSE));
    // The first real paint starts the 2000 ms refresh timer and then arms 10 ms. The second paint
    // only arms 10 ms, so the start happens once.
    EXPECT_EQ((std::vector<DWORD>{2000, 10}), site.timers);
    site.Clear();
    EXPECT_EQ(S_OK, PaintInto(dc.get(), FALSE));
    EXPECT_EQ((std::vector<DWORD>{10}), site.timers);
    ASSERT_EQ(2u, view->paints.size());
    EXPECT_EQ(dc.get(), view->paints[1].dc);
    EXPECT_EQ(nullptr, view->paints[1].desktopWindow);
    // The recorded rectangle is the panel rectangle that PaintInto hands over, 240 wide.
    EXPECT_EQ(240, view->paints[1].rect.right);
}

TEST_F(PanelFixture, PaintWithoutAContextPaintsNothingAndLeavesTheTimerUnstarted) {
    UseSite();
    // A null context still returns S_OK and still arms 10 ms, but nothing reaches the view and the
    // 2000 ms start is held back for a real paint.
    EXPECT_EQ(S_OK, PaintInto(nullptr, FALSE));
    EXPECT_TRUE(view->paints.empty());
    EXPECT_EQ((std::vector<DWORD>{10}), site.timers);
    site.Clear();
    raii::UniqueMemDC dc(CreateCompatibleDC(nullptr));
    PaintInto(dc.get(), FALSE);
    // The first real paint starts the timer, with the period armed last (the 10 ms above).
    EXPECT_EQ((std::vector<DWORD>{10, 10}), site.timers);
}

TEST_F(PanelFixture, PaintTakesTheHostColoursByName) {
    UseSite();
    raii::UniqueMemDC dc(CreateCompatibleDC(nullptr));
    SetTextColor(dc.get(), RGB(9, 9, 9));
    PaintInto(dc.get(), TRUE);
    EXPECT_EQ((std::vector<std::wstring>{L"COLOR_HOMEHIGHLIGHTTEXT", L"COLOR_HOMEHIGHLIGHT"}),
              site.colorNames);
    ASSERT_EQ(1u, view->paints.size());
    // The highlight given to the view is the site's answer, not anything taken from the context,
    // whose text colour is 9,9,9.
    EXPECT_EQ(RGB(40, 50, 60), view->paints[0].highlight);
    EXPECT_TRUE(view->paints[0].selected);
    // The context's colours are put back after the paint.
    EXPECT_EQ(RGB(9, 9, 9), GetTextColor(dc.get()));

    site.Clear();
    PaintInto(dc.get(), FALSE);
    EXPECT_EQ((std::vector<std::wstring>{L"COLOR_HOMETEXT", L"COLOR_HOMEHIGHLIGHT",
                                         L"COLOR_HOMERULE"}),
              site.colorNames);
}

TEST_F(PanelFixture, WithoutASiteTheHighlightFollowsTheTodayColour) {
    raii::UniqueMemDC dc(CreateCompatibleDC(nullptr));
    EXPECT_EQ(S_OK, home->SetTodayColor(7, 0x00ABCDEF));
    PaintInto(dc.get(), FALSE);
    PaintInto(dc.get(), TRUE);
    ASSERT_EQ(2u, view->paints.size());
    // Without a site, the unselected paint gets 0x808080 and only the selected paint takes the
    // Today colour. The first argument, 7, has no effect that this test can see.
    EXPECT_EQ(COLORREF(0x808080), view->paints[0].highlight);
    EXPECT_EQ(COLORREF(0x00ABCDEF), view->paints[1].highlight);
}

TEST_F(PanelFixture, TimerCycleRepaintsOnChangeAndSettlesToTheViewsPeriod) {
    UseSite();
    struct TimerCase {
        const wchar_t* name;
        BOOL moved, changed, animating;
        int heightAfter;
        std::vector<BOOL> invalidates;
        DWORD period;
    } cases[] = {
        {L"idle", FALSE, FALSE, FALSE, 60, {}, 2000},
        {L"indicator changed", FALSE, TRUE, FALSE, 60, {FALSE}, 2000},
        {L"reload grew the panel", FALSE, TRUE, FALSE, 80, {TRUE}, 2000},
        {L"fling running", TRUE, FALSE, TRUE, 60, {FALSE}, 10},
    };
    // The view is 60 high before each event. The host repaints without erase when the refresh or
    // animation changed something, with erase when the height changed from 60 to 80, and not at
    // all when idle. The period is 10 ms while animating and 2000 ms otherwise.
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.name);
        view->height = 60;
        view->animationMoved = c.moved;
        view->refreshChanged = c.changed;
        view->animating = c.animating;
        view->heightAfterRefresh = c.heightAfter;
        view->calls.clear();
        site.Clear();
        EXPECT_EQ(S_OK, Send(kHomeEventTimer));
        EXPECT_EQ(c.invalidates, site.invalidates);
        EXPECT_EQ(std::vector<DWORD>{c.period}, site.timers);
        // HeightForWidth comes first, so the height before the refresh is known and a growth can
        // be told apart from a plain change.
        EXPECT_EQ((std::vector<std::wstring>{L"HeightForWidth", L"AnimationStep", L"Refresh"}),
                  std::vector<std::wstring>(view->calls.begin(), view->calls.begin() + 3));
    }
}

TEST_F(PanelFixture, ActionGivesFirstTouchFeedbackThenActivates) {
    UseSite();
    EXPECT_EQ(S_OK, Send(kHomeEventAction));
    // Touch feedback comes before activation, so the feedback happens before whatever the item
    // opens.
    EXPECT_EQ((std::vector<std::wstring>{L"ClickFeedback0", L"ActivateSelection"}), view->calls);
    EXPECT_EQ((std::vector<DWORD>{10}), site.timers);
}

TEST_F(PanelFixture, PaintAfterAMoveDropsTheRowPicturesFirst) {
    UseSite();
    raii::UniqueMemDC dc(CreateCompatibleDC(nullptr));
    PaintInto(dc.get(), FALSE, kHomeEventPaintMoved);
    // A paint flagged as moved drops the row bitmaps before painting, so old row pictures are not
    // drawn at the new position.
    EXPECT_EQ((std::vector<std::wstring>{L"DropRowBitmaps", L"Paint"}), view->calls);
}

TEST_F(PanelFixture, InvalidateAndUnknownEventsStillRearmTheTimer) {
    UseSite();
    EXPECT_EQ(S_OK, Send(kHomeEventInvalidate));
    EXPECT_EQ(std::vector<BOOL>{FALSE}, site.invalidates);
    site.Clear();
    // An unknown event id still returns S_OK and re-arms 10 ms, but it asks for no repaint.
    EXPECT_EQ(S_OK, Send(77));
    EXPECT_TRUE(site.invalidates.empty());
    EXPECT_EQ((std::vector<DWORD>{10}), site.timers);
}

TEST_F(PanelFixture, HeightFallsBackToThirtyTwoScaledPixels) {
    int height = 0;
    EXPECT_EQ(E_POINTER, plugin->GetHeight(nullptr));
    view->height = 60;
    EXPECT_EQ(S_OK, plugin->GetHeight(&height));
    EXPECT_EQ(60, height);
    EXPECT_EQ(0, view->lastWidth);  // no desktop window: an empty rectangle
    view->height = 0;
    EXPECT_EQ(S_OK, plugin->GetHeight(&height));
    raii::WindowDC screen(nullptr);
    // A view height of 0 falls back to 32 pixels scaled by the screen's dpi over 96, with +48 to
    // round to nearest. For example, 96 dpi gives 32 and 120 dpi gives (3840+48)/96 = 40.
    EXPECT_EQ((GetDeviceCaps(screen.get(), LOGPIXELSY) * 32 + 48) / 96, height);

    BOOL selectable = FALSE;
    EXPECT_EQ(S_OK, plugin->GetSelectability(&selectable));
    EXPECT_TRUE(selectable);
    // A null out pointer is accepted here, unlike in GetHeight.
    EXPECT_EQ(S_OK, plugin->GetSelectability(nullptr));
}

TEST_F(PanelFixture, DualMethodsAnswerAsTheHostsExpect) {
    LONG out = 99;
    EXPECT_EQ(E_POINTER, home->GetTimerPeriod(0, nullptr));
    EXPECT_EQ(S_OK, home->GetTimerPeriod(0, &out));
    // These are the same 2000 and 10 ms periods that the timer events arm.
    EXPECT_EQ(2000, out);
    view->animating = TRUE;
    EXPECT_EQ(S_OK, home->GetTimerPeriod(0, &out));
    EXPECT_EQ(10, out);

    EXPECT_EQ(E_POINTER, home->QueryRefresh(0, nullptr));
    out = 99;
    EXPECT_EQ(S_OK, home->QueryRefresh(0, &out));
    EXPECT_EQ(0, out);

    EXPECT_EQ(E_NOTIMPL, home->Test(0, nullptr));
    EXPECT_EQ(E_NOTIMPL, home->Translate(0, 0, 0, nullptr, nullptr));
    EXPECT_EQ(S_OK, home->UpdateFocus(1));
    EXPECT_EQ(S_OK, home->DestroyWindow());
    // Every mode goes to the launcher's dialog entry, which decides what it opens.
    for (LONG mode : {0L, 1000L, 1001L, 1010L}) {
        // Each mode reaches the view as RunDetails with the mode unchanged.
        EXPECT_EQ(S_OK, home->DoDetails(0, mode, 0));
        EXPECT_EQ(L"RunDetails " + std::to_wstring(mode), view->calls.back());
    }

    UseSite();
    out = 99;
    // The click goes to the view with its coordinates and message, the result is set to 0, and the
    // host repaints without erase.
    EXPECT_EQ(S_OK, home->OnMouseClick(30, 40, WM_LBUTTONDOWN, &out));
    EXPECT_EQ(0, out);
    ASSERT_EQ(1u, view->mouse.size());
    EXPECT_EQ(30, view->mouse[0].x);
    EXPECT_EQ(40, view->mouse[0].y);
    EXPECT_EQ(UINT(WM_LBUTTONDOWN), view->mouse[0].message);
    EXPECT_EQ(std::vector<BOOL>{FALSE}, site.invalidates);
    EXPECT_EQ(S_OK, home->OnMouseClick(1, 2, WM_MOUSEMOVE, nullptr));
}

TEST_F(PanelFixture, SiteIsKeptOnlyWhenItIsAHostEnvironment) {
    raii::ComPtr<IUnknown> got;
    // With no site yet, GetSite fails.
    EXPECT_EQ(E_FAIL, plugin->GetSite(IID_IUnknown, got.put_void()));
    UseSite();
    EXPECT_EQ(S_OK, plugin->GetSite(__uuidof(HomePluginSite), got.put_void()));
    EXPECT_EQ(static_cast<IUnknown*>(&site), got.get());
    got.reset();
    NotASite other;
    // A site that is not a host environment is still accepted with S_OK, but it is not kept: the
    // old site is released and GetSite fails again.
    EXPECT_EQ(S_OK, plugin->SetSite(&other));
    EXPECT_EQ(E_FAIL, plugin->GetSite(IID_IUnknown, got.put_void()));
    EXPECT_EQ(1u, site.refs);  // the old site was let go
}

}  // namespace
