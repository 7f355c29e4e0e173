// A row's layout: cells per page, slots, alignment, the settings with row 1 as their fallback,
// the page scroll, the arrows, the invitation of an empty grid, the hint bubble and the cached
// copy used while another row animates.
#include <gtest/gtest.h>

#include "bmp_files.h"
#include "device_state/device_section.h"
#include "platform_type.h"
#include "row_fixture.h"

namespace {

class RowLayoutTest : public RowTest {
protected:
    // White pixels of columns [left, right) of the row's first 48 lines, frames left out.
    int WhitePixels(int left, int right) {
        int white = 0;
        for (int y = 1; y < 47; ++y)
            for (int x = left; x < right; ++x) white += surface_->At(x, y) == RGB(255, 255, 255);
        return white;
    }
};

TEST_F(RowLayoutTest, CellsPerPageAndSlots) {
    const struct {
        int entries, align, perPage;
        bool paged;
        int slots;
    } rows[] = {
        {6, kAlignByWidth, 4, true, 8},  // 240 / (48 + 4), whole pages
        {6, kAlignCyclic, 4, true, 6},   // one slot per entry
        {3, kAlignByWidth, 4, false, 4},
        {4, kAlignLeft, 4, false, 4},
        {9, kAlignRight, 4, true, 12},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.entries << " entries, align " << row.align);
        SetOption(L"row1-Align", DWORD(row.align));
        SpeedDialRow& speedRow = MakeRow(row.entries);
        Lay(speedRow);
        EXPECT_EQ(row.perPage, speedRow.PerPage());
        EXPECT_EQ(row.paged, speedRow.IsPaged());
        EXPECT_EQ(row.slots, speedRow.SlotCount());
    }
}

TEST_F(RowLayoutTest, AlignmentPlacesTheCells) {
    const struct {
        int align, entries;
        std::vector<int> lefts;
    } rows[] = {
        {kAlignByWidth, 4, {6, 66, 126, 186}},  // centred in four slots of 60
        {kAlignCyclic, 2, {36, 156}},           // two slots of 120
        {kAlignMiddle, 3, {44, 96, 148}},
        {kAlignLeft, 3, {0, 52, 104}},
        {kAlignRight, 3, {88, 140, 192}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "align " << row.align);
        SetOption(L"row1-Align", DWORD(row.align));
        SpeedDialRow& speedRow = MakeRow(row.entries);
        Lay(speedRow);
        EXPECT_EQ(row.lefts, CellLefts(speedRow));
        for (int i = 0; i < speedRow.Count(); ++i)
            EXPECT_EQ(1, grid_->EntryAt(speedRow.First() + i)->Shown()) << "inside the row";
    }
}

TEST_F(RowLayoutTest, SlotsWrapAndShowEntriesOnlyInsideTheRow) {
    SpeedDialRow& row = MakeRow(6);
    Lay(row);
    ASSERT_EQ(8, row.SlotCount());
    const struct {
        int slot, entry;  // -1: no entry
    } slots[] = {{-2, -1}, {-1, -1}, {0, 0}, {5, 5}, {6, -1}, {7, -1}, {8, 0}, {9, 1}};
    for (const auto& s : slots) {
        ContactEntry* shown = row.CellEntry(s.slot);
        EXPECT_EQ(s.entry < 0 ? nullptr : grid_->EntryAt(row.First() + s.entry), shown) << s.slot;
    }
    row.SetAlign(kAlignCyclic);
    EXPECT_EQ(6, row.SlotCount());
    EXPECT_EQ(grid_->EntryAt(row.First() + 5), row.CellEntry(-1));
    EXPECT_EQ(grid_->EntryAt(row.First()), row.CellEntry(6));
}

TEST_F(RowLayoutTest, ValuesFallBackToRowOneThenToDefaultsThatAreNotStored) {
    SetOption(L"row1-IconSize", 64);
    const struct {
        const char* what;
        bool stored;
        DWORD value;
    } rows[] = {{"too small", true, 3}, {"too large", true, 1000}, {"negative", true, DWORD(-5)},
                {"missing", false, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        DeleteOption(L"row2-IconSize");
        if (row.stored) SetOption(L"row2-IconSize", row.value);
        SpeedDialRow second(grid_.get(), 2);
        EXPECT_EQ(64, second.IconSize());
        EXPECT_EQ(row.stored, HasOption(L"row2-IconSize")) << "nothing is written";
        if (row.stored) {
            EXPECT_EQ(row.value, Option(L"row2-IconSize"));
        }
        EXPECT_EQ(64u, Option(L"row1-IconSize"));
    }

    // Row 1 invalid too: the default by the smaller side of the phone's screen (not of the
    // desktop that runs the stand-ins); reading stores it nowhere.
    const device::Section display(L"Display");
    const struct {
        DWORD width, height;
        int expected;
    } screens[] = {{176, 220, 32}, {220, 176, 32}, {480, 640, 96}, {320, 240, 48},
                   {240, 320, 48}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(testing::Message() << screen.width << " x " << screen.height);
        display.WriteDword(L"ScreenWidth", screen.width);
        display.WriteDword(L"ScreenHeight", screen.height);
        SetOption(L"row1-IconSize", 2000);
        SetOption(L"row2-IconSize", 3);
        SpeedDialRow second(grid_.get(), 2);
        EXPECT_EQ(screen.expected, second.IconSize());
        EXPECT_EQ(2000u, Option(L"row1-IconSize"));
        EXPECT_EQ(3u, Option(L"row2-IconSize"));
    }
    const int expected = 48;  // the default, from the phone as it comes

    // Gaps by the screen's density (Wine's 96 dpi), alignment 0; valid ranges.
    SetOption(L"row1-GapX", 1000);
    SetOption(L"row1-Align", 5);
    SpeedDialRow third(grid_.get(), 3);
    ASSERT_EQ(96, ScreenDeviceCaps(LOGPIXELSX));
    EXPECT_EQ(4, third.GapX());
    EXPECT_FALSE(HasOption(L"row3-GapX"));
    EXPECT_EQ(1000u, Option(L"row1-GapX"));
    EXPECT_EQ(kAlignByWidth, third.Align());
    // The ends of the ranges are valid; a setter's value is read back by its rules.
    third.SetAlign(kAlignCyclic);
    EXPECT_EQ(kAlignCyclic, third.Align());
    third.SetGapY(0);
    EXPECT_EQ(0, third.GapY());
    third.SetGapY(999);
    EXPECT_EQ(999, third.GapY());
    third.SetIconSize(3);
    EXPECT_EQ(int(expected), third.IconSize()) << "the default";
}

TEST(RowDefaults, ByScreen) {
    const struct {
        int ppi, gap;
    } gaps[] = {{96, 4}, {120, 5}, {131, 5}, {192, 8}, {72, 3}};
    for (const auto& row : gaps) EXPECT_EQ(row.gap, DefaultRowGap(row.ppi)) << row.ppi;
    const struct {
        int side, icon;
    } icons[] = {{176, 32}, {220, 32}, {221, 48}, {240, 48}, {320, 48}, {321, 96}, {480, 96}};
    for (const auto& row : icons) EXPECT_EQ(row.icon, DefaultRowIconSize(row.side)) << row.side;
    const struct {
        int ppi, threshold;
    } swipes[] = {{96, 16}, {72, 16}, {120, 20}, {192, 32}};
    for (const auto& row : swipes) EXPECT_EQ(row.threshold, SwipeThreshold(row.ppi)) << row.ppi;
}

TEST_F(RowLayoutTest, SettersWriteTheRowsOwnValueAndCopyToAllRows) {
    SpeedDialRow row(grid_.get(), 3);
    row.SetIconSize(40);
    row.SetAlign(2);
    EXPECT_EQ(40u, Option(L"row3-IconSize"));
    EXPECT_EQ(2u, Option(L"row3-Align"));
    EXPECT_FALSE(HasOption(L"cfgid"));
    row.CopyToAllRows(RowValues{1, 6, 7, 56});
    for (int n : {1, 5, 11}) {
        const std::wstring prefix = L"row" + std::to_wstring(n) + L"-";
        EXPECT_EQ(1u, Option((prefix + L"Align").c_str())) << n;
        EXPECT_EQ(6u, Option((prefix + L"GapX").c_str())) << n;
        EXPECT_EQ(7u, Option((prefix + L"GapY").c_str())) << n;
        EXPECT_EQ(56u, Option((prefix + L"IconSize").c_str())) << n;
    }
    EXPECT_FALSE(HasOption(L"row12-IconSize"));
    row.RaiseChangeCounter();
    row.RaiseChangeCounter();
    EXPECT_EQ(2u, Option(L"cfgid"));
}

TEST_F(RowLayoutTest, APageScrollsOneCellAtATime) {
    SpeedDialRow& row = MakeRow(6);
    Lay(row);
    grid_->TakeFastTimerRequest();
    row.PageForward();
    EXPECT_TRUE(grid_->TakeFastTimerRequest());
    EXPECT_EQ(row.First() + 4, grid_->GetCurrent()) << "the first entry of the next page";
    EXPECT_TRUE(row.IsPagingForward());
    EXPECT_EQ(1, row.IsAnimating());
    // 13 pixels a paint (48 / 4 + 1), a cell's pitch of 60 every 5 paints, four cells.
    int paints = 0;
    std::vector<int> starts;
    while (row.IsPagingForward() && paints < 100) {
        Lay(row, 240, true);
        ++paints;
        if (starts.empty() || starts.back() != row.PageStart()) starts.push_back(row.PageStart());
    }
    EXPECT_EQ(20, paints);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), starts);
    EXPECT_EQ(0, row.ScrollOffset());
    Lay(row, 240, true);
    EXPECT_EQ((std::vector<int>{6, 66}), CellLefts(row)) << "the last page: entries 4 and 5";

    // Past the last page the row wraps to the first; back from the first to the last.
    row.PageForward();
    while (row.IsPagingForward()) Lay(row);
    EXPECT_EQ(0, row.PageStart());
    row.PageBack();
    EXPECT_TRUE(row.IsPagingBack());
    EXPECT_EQ(row.First() + 4, grid_->GetCurrent());
    while (row.IsPagingBack()) Lay(row);
    EXPECT_EQ(4, row.PageStart());
}

TEST_F(RowLayoutTest, ArrowsShowOnAPagedRowAndPageIt) {
    InstallFolder();
    WriteFileBytes(InstallFile(L"Left16.bmp"),
                   BmpBytes(4, 4, 24, [](int, int) { return BmpPixel{0, 0, 200, 255}; }));
    WriteFileBytes(InstallFile(L"Right16.bmp"),
                   BmpBytes(4, 4, 24, [](int, int) { return BmpPixel{200, 0, 0, 255}; }));
    SpeedDialRow& row = MakeRow(6);
    Lay(row);
    EXPECT_EQ(RGB(0, 0, 0), surface_->At(2, 2)) << "no arrows unless asked";
    SetOption(L"Arrow", 1);
    Lay(row);
    // 12 x 24 at each end of the row's top.
    EXPECT_EQ(RGB(200, 0, 0), surface_->At(2, 2));
    EXPECT_EQ(RGB(200, 0, 0), surface_->At(11, 23));
    EXPECT_EQ(RGB(0, 0, 200), surface_->At(237, 2));
    row.OnInput(235, 10, WM_LBUTTONUP);
    EXPECT_TRUE(row.IsPagingForward());
    while (row.IsPagingForward()) Lay(row);
    row.OnInput(5, 10, WM_MOUSEMOVE);
    EXPECT_TRUE(row.IsPagingBack());
}

TEST_F(RowLayoutTest, AnEmptyGridInvitesToAddAContact) {
    InstallFolder();
    grid_->SetHighlightColour(RGB(0, 0, 128));
    grid_->SetSecondTextColour(RGB(255, 0, 255));
    auto row = std::make_unique<SpeedDialRow>(grid_.get(), 1);
    SpeedDialRow& empty = *row;
    grid_->AppendRow(std::move(row));
    Lay(empty, 240, true);
    int invitation = 0;
    for (int y = 0; y < 52; ++y)
        for (int x = 0; x < 240; ++x) invitation += surface_->At(x, y) == RGB(255, 0, 255);
    EXPECT_GT(invitation, 0);
    EXPECT_EQ(RGB(0, 0, 128), surface_->At(2, 50)) << "focused: the highlight behind it";

    // A press, or a key, opens the details through Callrun.
    empty.OnInput(20, 20, WM_LBUTTONDOWN);
    empty.OnInput(0, 0, WM_KEYDOWN);
    const auto starts = TakeStarts();
    ASSERT_EQ(2u, starts.size());
    EXPECT_EQ(InstallFile(L"Callrun.exe"), starts[0].program);
    EXPECT_EQ(L"", starts[0].arguments);

    // With the options entry the text goes right of its cell.
    surface_->Fill(RGB(0, 0, 0));
    AddEntry(0, L"Options");
    empty.SetRange(0, 1);
    Lay(empty, 240, true);
    const RECT cell = grid_->EntryAt(0)->GetRect();
    int left = 0, right = 0;
    for (int y = 0; y < 52; ++y)
        for (int x = 0; x < 240; ++x)
            if (surface_->At(x, y) == RGB(255, 0, 255)) (x < cell.right ? left : right)++;
    EXPECT_EQ(0, left);
    EXPECT_GT(right, 0);
}

TEST_F(RowLayoutTest, TheHintLiesBesideTheSelectedCellAndFades) {
    SetOption(L"DoubleClick", 1);
    SetOption(L"Border", 0);  // white is the bubble's only
    SpeedDialRow& row = MakeRow(4);
    Lay(row, 240, true);
    Tap(row, 10);  // the first cell (6..54): a first tap, the hint to its right
    for (int i = 0; i < 12; ++i) Lay(row, 240, true);  // the grow ends
    ASSERT_EQ(kTapFresh, grid_->EntryAt(0)->GetTapState());
    EXPECT_EQ(1, row.IsAnimating());
    // Black on white right of the cell, at full strength.
    EXPECT_GT(WhitePixels(54, 240), 300);
    EXPECT_EQ(0, WhitePixels(0, 5)) << "nothing left of it";

    // From 3001 ms the hint fades by 9 a paint and ends when the fade reaches 192.
    Wait(3001);
    int fading = 0;
    while (grid_->EntryAt(0)->GetTapState() == kTapFading && fading < 100) {
        Lay(row, 240, true);
        ++fading;
    }
    EXPECT_EQ(22, fading);
    EXPECT_EQ(-1, row.LastTapped());
    Lay(row, 240, true);
    EXPECT_EQ(0, row.IsAnimating());

    // A cell in the right half has its hint on its left.
    surface_->Fill(RGB(0, 0, 0));
    Tap(row, 230);
    for (int i = 0; i < 12; ++i) Lay(row, 240, true);
    EXPECT_GT(WhitePixels(0, 186), 300);
    EXPECT_EQ(0, WhitePixels(235, 240));
}

TEST_F(RowLayoutTest, ARowCopiesItsPictureWhileAnotherAnimates) {
    SpeedDialRow& top = MakeRow(4);
    SpeedDialRow& bottom = MakeRow(4);
    surface_ = std::make_unique<MemoryDib>(240, 120, RGB(0, 0, 0));
    grid_->SetCurrent(0);
    grid_->EntryAt(0)->RestartGrow();
    top.PaintBuffered(surface_->dc(), 0, 0, 240, 52, true);
    ASSERT_TRUE(grid_->IsAnimating());
    ASSERT_EQ(0, bottom.IsAnimating());
    ContactEntry& cell = *grid_->EntryAt(4);
    cell.SetFillColor(4);
    bottom.PaintBuffered(surface_->dc(), 0, 60, 240, 112, true);
    const COLORREF yellow = RGB(255, 255, 0);
    EXPECT_EQ(yellow, surface_->At(cell.GetRect().left + 24, 62));
    EXPECT_EQ(60, cell.GetRect().top) << "hit tests in panel coordinates";

    // The copy is shown, not the entry as it is now.
    cell.SetFillColor(1);
    surface_->Fill(RGB(0, 0, 0));
    bottom.PaintBuffered(surface_->dc(), 0, 60, 240, 112, true);
    EXPECT_EQ(yellow, surface_->At(cell.GetRect().left + 24, 62));

    // When nothing animates the row paints itself again.
    grid_->EntryAt(0)->ClearFade();
    while (grid_->EntryAt(0)->Grow()) top.PaintBuffered(surface_->dc(), 0, 0, 240, 52, false);
    grid_->EntryAt(0)->ClearFade();
    top.PaintBuffered(surface_->dc(), 0, 0, 240, 52, false);
    ASSERT_FALSE(grid_->IsAnimating());
    bottom.PaintBuffered(surface_->dc(), 0, 60, 240, 112, true);
    EXPECT_EQ(RGB(0, 255, 0), surface_->At(cell.GetRect().left + 24, 62)) << "figure colour 0";
}

}  // namespace
