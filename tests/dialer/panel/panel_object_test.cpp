// The dialer's panel object under a recording host: its timer periods, the stylus and keys,
// its height, and the highlight it gives the grid.
#include <algorithm>
#include <functional>

#include "ce_system.h"
#include "dialer_panel_fixture.h"
#include "memory_dib.h"
#include "speed_dial_row.h"
#include "stored_list.h"

namespace {

// Two rows of three 48-pixel cells on a Pocket PC: row 1 at y 2..50, row 2 at 54..102.
class PanelObjectTest : public DialerPanelTest {
protected:
    void SetUp() override {
        DialerPanelTest::SetUp();
        StoreList(NumberedContacts(6));
        SetOption(L"Lines", 2);
        SetRows(2, 48);
    }
    void FirstPaint(BOOL selected = TRUE) { ASSERT_EQ(S_OK, PaintInto(dib_.dc(), selected)); }

    MemoryDib dib_{240, 150};
};

// Every host event but the timer brings a tick 10 ms later, so that a key's grow starts at
// once; that tick then settles to the period the rows need.
TEST_F(PanelObjectTest, EveryEventButTheTimerBringsATickAtOnceThatSettlesThePeriod) {
    UseSite();
    FirstPaint();
    EXPECT_EQ((std::vector<DWORD>{2000, 10}), site.timers);  // the first paint starts it, then 10 ms after the event

    struct Case {
        const char* name;
        std::function<void()> before;
        DWORD period;
    } cases[] = {
        {"idle", [] {}, 2000},
        {"a cell grows", [this] { Send(kHomeEventKey, VK_RIGHT, TRUE); }, 10},
        // The press asks for 10 ms at once; the tick then watches the hold at 50 ms.
        {"a long press is held", [this] { Click(76, 26, WM_LBUTTONDOWN); }, 50},
        {"a long press while another row animates",
         [this] {
             Click(24, 26, WM_LBUTTONDOWN);
             Grid().EntryAt(4)->RestartGrow();
         },
         50},
    };
    const struct {
        const char* name;
        DWORD code;
        DWORD data;
    } events[] = {
        {"paint", kHomeEventPaint, 0},
        {"invalidate", kHomeEventInvalidate, 0},
        {"a key the panel leaves", kHomeEventKey, VK_RETURN},
        {"an event it ignores", kHomeEventAction + 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Click(0, 140, WM_LBUTTONUP);  // ends any hold
        Send(kHomeEventTimer);
        Send(kHomeEventTimer);
        FirstPaint();
        site.Clear();
        c.before();
        for (DWORD period : site.timers) EXPECT_EQ(10u, period);
        // Before: no event but the timer armed the timer, so a key's grow waited for 2000 ms.
        if (c.period == 10) {
            EXPECT_FALSE(site.timers.empty()) << "the key's tick";
        }
        for (const auto& e : events) {
            site.timers.clear();
            Send(e.code, e.data, TRUE);
            EXPECT_EQ(std::vector<DWORD>{10}, site.timers) << e.name;
        }
        site.timers.clear();
        Send(kHomeEventTimer);
        EXPECT_EQ(std::vector<DWORD>{c.period}, site.timers);
    }
}

TEST_F(PanelObjectTest, StylusMovesNeverRepaintPressesAndReleasesDo) {
    UseSite();
    FirstPaint();
    struct Case {
        UINT action;
        std::vector<BOOL> invalidates;
    } cases[] = {
        {WM_MOUSEMOVE, {}},
        {WM_LBUTTONDOWN, {FALSE}},
        {WM_LBUTTONUP, {FALSE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        site.Clear();
        // Below the rows: no cell, no action.
        EXPECT_EQ(S_OK, Click(120, 140, c.action));
        EXPECT_EQ(c.invalidates, site.invalidates);
    }
}

TEST_F(PanelObjectTest, KeysAcrossRowsTellTheHostWhenTheFocusMustMoveOn) {
    SetPlatform(L"Smartphone");
    UseSite();
    FirstPaint();
    struct Case {
        const char* name;
        int current;
        UINT key;
        HRESULT answer;
    } cases[] = {
        {"up on the first row", 1, VK_UP, S_FALSE},
        {"down to the second row", 1, VK_DOWN, S_OK},
        {"down on the last row", 4, VK_DOWN, S_FALSE},
        {"up from the last row", 4, VK_UP, S_OK},
        {"left at the start of the first row", 0, VK_LEFT, S_OK},
        {"right at the end of the last row", 5, VK_RIGHT, S_OK},
        {"another key", 1, VK_RETURN, S_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid().SetCurrent(c.current);
        FirstPaint();
        site.Clear();
        EXPECT_EQ(c.answer, Send(kHomeEventKey, c.key, TRUE));
        // The panel is drawn again at once.
        EXPECT_EQ(std::vector<BOOL>{FALSE}, site.invalidates);
    }
}

TEST_F(PanelObjectTest, HeightIsTheRowsHeight) {
    SetOption(L"Lines", 3);
    SetRows(3, 40, 8);
    FirstPaint();
    int height = 0;
    EXPECT_EQ(S_OK, plugin->GetHeight(&height));
    EXPECT_EQ(144, height);
    EXPECT_EQ(E_POINTER, plugin->GetHeight(nullptr));
}

// Painted pixels (not the background) in a band of the panel.
int PaintedIn(const MemoryDib& dib, int top, int bottom, COLORREF background) {
    int painted = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < dib.width(); ++x) painted += dib.At(x, y) != background;
    return painted;
}

// Six 48-pixel cells at four to a 240-pixel row: two rows, whatever the "Lines" that asks for
// automatic rows.
TEST_F(PanelObjectTest, LinesOfTenOrMoreLayTheCellsOutAsAutomatic) {
    FirstPaint(FALSE);
    for (DWORD lines : {0u, 10u, 12u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(lines);
        SetOption(L"Lines", lines);
        RaiseStoredChangeCounter();  // saved by another process: the next tick loads it
        Send(kHomeEventTimer);
        dib_.Fill(RGB(0, 0, 255));
        FirstPaint(FALSE);
        int height = 0;
        ASSERT_EQ(S_OK, plugin->GetHeight(&height));
        EXPECT_EQ(2 * 52, height);
        // Before: "Lines" 10 or more built that many fixed rows, the first ones empty.
        EXPECT_LT(0, PaintedIn(dib_, 2, 50, RGB(0, 0, 255))) << "the first row";
        EXPECT_LT(0, PaintedIn(dib_, 54, 102, RGB(0, 0, 255))) << "the second row";
        EXPECT_EQ(0, PaintedIn(dib_, 106, 150, RGB(0, 0, 255))) << "nothing below";
    }
}

// A name is drawn in "TextSize" points (8 unless set) at the phone's density ("Dpi" of the
// device's "Display"): its capital is between two thirds and all of those pixels high, so
// twice as high on a 192-dpi phone as on a 96-dpi one. It is found as what a nameless cell leaves out.
TEST_F(PanelObjectTest, NamesAreDrawnInPointsAtThePhonesDensity) {
    SetOption(L"Lines", 1);
    SetRows(1, 100);
    StoreList({{101, L"H", L"", L""}});
    FirstPaint(FALSE);
    StoreList({{101, L"", L"", L""}});
    RaiseStoredChangeCounter();
    Send(kHomeEventTimer);
    MemoryDib nameless(dib_.width(), dib_.height());
    ASSERT_EQ(S_OK, PaintInto(nameless.dc(), FALSE));
    int top = dib_.height(), bottom = -1;
    for (int y = 0; y < dib_.height(); ++y)
        for (int x = 0; x < dib_.width(); ++x)
            if (dib_.At(x, y) != nameless.At(x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(bottom, top) << "no name drawn";
    raii::WindowDC screen(nullptr);
    const int dpi = CeGetDeviceCaps(screen.get(), LOGPIXELSY);
    const int points = MulDiv(8, dpi, 72);
    EXPECT_GE(bottom - top + 1, points * 2 / 3) << "at " << dpi << " dpi";
    EXPECT_LE(bottom - top + 1, points) << "at " << dpi << " dpi";
}

TEST_F(PanelObjectTest, WithoutAHostTheTodayColourIsTheHighlight) {
    StoreList({});  // nothing but "Options": an empty grid fills itself when selected
    EXPECT_EQ(S_OK, home->SetTodayColor(5, 0x123456));
    FirstPaint(TRUE);
    EXPECT_EQ(COLORREF(0x123456), Grid().HighlightColour());
    EXPECT_EQ(COLORREF(0x123456), dib_.At(200, 120));

    // With a host, its highlight.
    UseSite();
    FirstPaint(TRUE);
    EXPECT_EQ(RGB(40, 50, 60), dib_.At(200, 120));
}

TEST_F(PanelObjectTest, AStoredCountOfAllBitsSetShowsTheStoredEntries) {
    SetOption(L"ContactNumber", 0xFFFFFFFF);
    UseSite();
    // Before: the first paint never came back.
    FirstPaint();
    EXPECT_EQ(6, Grid().EntryCount());
    EXPECT_EQ(L"Contact 6", Grid().EntryAt(5)->GetName());
    EXPECT_EQ(0xFFFFFFFFu, Option(L"ContactNumber"));  // nothing written over
}

}  // namespace
