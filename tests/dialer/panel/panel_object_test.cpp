// The dialer's panel object under a recording host: its timer periods, the stylus and keys,
// its height, and the highlight it gives the grid.
#include <algorithm>
#include <functional>

#include "ce_calls/ce_system.h"
#include "device_state/device_section.h"
#include "dialer_panel_fixture.h"
#include "memory_dib.h"
#include "registry_sandbox.h"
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

// Automatic rows ("Lines" 0) all take row 1's geometry when the panel lays them out, and the
// paint stores nothing: a row's value left from fixed rows stays, and no other row's is
// written. Before: each layout wrote row 1's four values for every row, up to "row50-*" for
// 200 entries, seconds of writes on the home screen.
TEST_F(PanelObjectTest, AutomaticRowsTakeRowOnesGeometryAndStoreNothing) {
    StoreList(NumberedContacts(200));
    SetOption(L"Lines", 0);
    SetOption(L"row2-IconSize", 20);
    SetOption(L"row2-GapY", 30);
    RaiseStoredChangeCounter();
    Send(kHomeEventTimer);
    testreg::Tree before, after;
    testreg::CollectTree(HKEY_CURRENT_USER, kSettingsPath, &before);
    dib_.Fill(RGB(0, 0, 255));
    FirstPaint(FALSE);
    testreg::CollectTree(HKEY_CURRENT_USER, kSettingsPath, &after);
    EXPECT_EQ(before, after);
    // Row 2's own values would leave it 20 pixels high from y 67.
    EXPECT_LT(0, PaintedIn(dib_, 90, 100, RGB(0, 0, 255))) << "the second row as the first";
}

// Painted pixels (not the background) in a rectangle of the panel.
int PaintedIn(const MemoryDib& dib, const RECT& area, COLORREF background) {
    int painted = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) painted += dib.At(x, y) != background;
    return painted;
}

// The phone's screen set for one test and put back as the run had it (the programs run on
// more than one phone).
class ScreenForTheTest {
public:
    ScreenForTheTest() : width_(display_.ReadDword(L"ScreenWidth", 240)),
                         height_(display_.ReadDword(L"ScreenHeight", 320)) {}
    ~ScreenForTheTest() {
        display_.WriteDword(L"ScreenWidth", width_);
        display_.WriteDword(L"ScreenHeight", height_);
    }
    void Set(DWORD width, DWORD height) const {
        display_.WriteDword(L"ScreenWidth", width);
        display_.WriteDword(L"ScreenHeight", height);
    }

private:
    const device::Section display_{L"Display"};
    const DWORD width_, height_;
};

// With nothing stored for the rows, their cells take their size from the phone's screen (its
// smaller side), not from the desktop of the machine that runs the stand-ins: four cells of a
// row show across it.
TEST_F(PanelObjectTest, TheDefaultCellsSuitThePhonesScreen) {
    UseSite();
    FirstPaint(FALSE);
    const ScreenForTheTest screen_;
    const struct {
        DWORD width, height;
        int cell;
    } screens[] = {{176, 220, 32}, {240, 320, 48}, {480, 640, 96}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(testing::Message() << screen.width << " x " << screen.height);
        screen_.Set(screen.width, screen.height);
        for (int row = 1; row <= 11; ++row)
            DeleteOption((L"row" + std::to_wstring(row) + L"-IconSize").c_str());
        SetOption(L"Lines", 1);
        RaiseStoredChangeCounter();  // saved by another process: the next tick loads it
        Send(kHomeEventTimer);
        const int width = int(screen.width);
        MemoryDib dib(width, 200);
        ASSERT_EQ(S_OK, PaintInto(dib.dc(), FALSE, RECT{0, 0, width, 200}));

        EXPECT_FALSE(HasOption(L"row1-IconSize")) << "a default is not stored";
        int height = 0;
        ASSERT_EQ(S_OK, plugin->GetHeight(&height));
        EXPECT_EQ(screen.cell + 4, height);
        // Cells from the left at a pitch of the cell and a gap of 4: the fourth one is there.
        const int pitch = screen.cell + 4;
        const RECT fourth = {3 * pitch + 4, 6, 3 * pitch + screen.cell - 4, screen.cell - 2};
        // Before: 96-pixel cells on every phone, one or two a row, taller than a small screen.
        EXPECT_LT(0, PaintedIn(dib, fourth, RGB(0, 0, 255))) << "the fourth cell";
        EXPECT_EQ(0, PaintedIn(dib, RECT{0, screen.cell + 4, width, 200}, RGB(0, 0, 255)))
            << "nothing below the row";
    }
}

// Cells of a size nobody chose follow the phone's screen: the first show on a QVGA phone
// stores no size, and the same list shown after the phone was made VGA has 96-pixel cells.
// Before: the first show stored QVGA's 48 pixels, which the VGA phone then kept.
TEST_F(PanelObjectTest, ADefaultCellSizeFollowsTheScreenUntilOneIsChosen) {
    UseSite();
    const ScreenForTheTest screen;
    screen.Set(240, 320);
    for (int row = 1; row <= 11; ++row)
        DeleteOption((L"row" + std::to_wstring(row) + L"-IconSize").c_str());
    SetOption(L"Lines", 1);
    FirstPaint(FALSE);
    int height = 0;
    ASSERT_EQ(S_OK, plugin->GetHeight(&height));
    EXPECT_EQ(48 + 4, height);
    EXPECT_FALSE(HasOption(L"row1-IconSize"));

    screen.Set(480, 640);
    RaiseStoredChangeCounter();  // the list saved again, as by another program
    Send(kHomeEventTimer);
    MemoryDib dib(480, 200);
    ASSERT_EQ(S_OK, PaintInto(dib.dc(), FALSE, RECT{0, 0, 480, 200}));
    ASSERT_EQ(S_OK, plugin->GetHeight(&height));
    EXPECT_EQ(96 + 4, height);
}

// The home screen asks for the height before the panel's first paint loads the list, and
// lays the panel out with that answer until an erasing repaint makes it ask again.
TEST_F(PanelObjectTest, TheHostIsAskedForTheHeightAgainOnceTheRowsAreKnown) {
    const ScreenForTheTest screen;
    screen.Set(240, 320);  // 48-pixel cells, four to a row
    UseSite();
    for (DWORD lines : {0u, 10u, 12u}) {
        SCOPED_TRACE(lines);
        SetOption(L"Lines", lines);
        RaiseStoredChangeCounter();
        // The host's layout: the height first asked, asked again at every erasing repaint.
        int height = 0;
        ASSERT_EQ(S_OK, plugin->GetHeight(&height));
        site.Clear();
        FirstPaint(FALSE);
        int erasing = 0;
        for (int tick = 0; tick < 3; ++tick) {
            Send(kHomeEventTimer);
            if (std::count(site.invalidates.begin(), site.invalidates.end(), TRUE)) {
                ++erasing;
                ASSERT_EQ(S_OK, plugin->GetHeight(&height));
            }
            site.Clear();
        }
        // Six 48-pixel cells, four to a 240-pixel row. Before: the first answer, one row
        // asked before the list was loaded, stayed the host's.
        EXPECT_EQ(2 * 52, height);
        EXPECT_GE(1, erasing) << "asked again only while the height it has is not the rows'";
    }
}

// A count that is not a number (a text from a settings file, a hand edit) reads as no count:
// the stored entries are found, shown and kept. Before: it read as 0, the load added
// "Options" and saved, and the save deleted every stored entry.
TEST_F(PanelObjectTest, ACountThatIsNoNumberLosesNoEntry) {
    UseSite();
    const struct {
        const char* what;
        DWORD type;
        std::vector<BYTE> data;
    } counts[] = {
        {"text \"6\"", REG_SZ, {'6', 0, 0, 0}},
        {"text \"6\" with more digits after", REG_SZ, {'6', 0, '0', 0, 0, 0}},
        {"bytes", REG_BINARY, {6, 0, 0, 0}},
        {"64-bit number", REG_QWORD, {6, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& count : counts) {
        SCOPED_TRACE(count.what);
        StoreList(NumberedContacts(6));
        testreg::WriteRaw(HKEY_CURRENT_USER, kSettingsPath, L"ContactNumber", count.type,
                          count.data.data(), DWORD(count.data.size()));
        RaiseStoredChangeCounter();
        FirstPaint(FALSE);
        Send(kHomeEventTimer);
        ASSERT_EQ(6, Grid().EntryCount());
        EXPECT_EQ(L"Contact 6", Grid().EntryAt(5)->GetName());
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(L"Contact " + std::to_wstring(i + 1),
                      testreg::ReadString(HKEY_CURRENT_USER, kSettingsPath,
                                          (L"ContactName_" + std::to_wstring(i)).c_str()));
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

// A name in "TextSize" points keeps its face and proportions at every density: twice the
// points, as many pixels as twice the density gives, are twice as wide and twice as high. The
// panel paints into a context of the system font, as the Today screen's is; Wine's raster
// "System" kept its one size at 96 dpi, so a larger name there was no larger.
TEST_F(PanelObjectTest, ANameOfTwiceThePointsIsTwiceAsWideAndHigh) {
    SetOption(L"Lines", 1);
    SetRows(1, 100);
    FirstPaint(FALSE);
    // The name's ink: what the cell shows beyond the same cell without a name.
    auto ink = [&](DWORD points) {
        SetOption(L"TextSize", points);
        MemoryDib named(dib_.width(), dib_.height()), nameless(dib_.width(), dib_.height());
        for (MemoryDib* dib : {&named, &nameless}) {
            StoreList({{101, dib == &named ? L"Hi" : L"", L"", L""}});
            RaiseStoredChangeCounter();
            Send(kHomeEventTimer);
            EXPECT_EQ(S_OK, PaintInto(dib->dc(), FALSE));
        }
        RECT box = {dib_.width(), dib_.height(), -1, -1};
        for (int y = 0; y < dib_.height(); ++y)
            for (int x = 0; x < dib_.width(); ++x)
                if (named.At(x, y) != nameless.At(x, y))
                    box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                           std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
        return SIZE{box.right - box.left, box.bottom - box.top};
    };
    const SIZE small = ink(8), large = ink(16);
    ASSERT_GT(small.cx, 0) << "no name drawn";
    const double wider = double(large.cx) / small.cx, higher = double(large.cy) / small.cy;
    EXPECT_TRUE(wider >= 1.7 && wider <= 2.3 && higher >= 1.7 && higher <= 2.3)
        << "ink " << small.cx << " x " << small.cy << " at 8 points, " << large.cx << " x "
        << large.cy << " at 16";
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
