// A row's input on a clock the test moves: swipes, taps and second taps with and without
// "DoubleClick", the long press on the panel's timer, and the keys on each platform. What the
// taps run is read back from the phone stand-in (calls), the program-start seam (text
// messages, Callrun) and the stand-in's record of touch feedback.
#include <gtest/gtest.h>

#include "device_state/device_section.h"
#include "row_fixture.h"

namespace {

using Phone = ContactEntry::PhoneIndex;

class RowInputTest : public RowTest {
protected:
    void SetUp() override {
        RowTest::SetUp();
        device::Section(L"Phone").Clear();
        InstallFolder();
        // The first touch clicks, the second vibrates, so the two can be told apart.
        SetOption(L"SoundFirst", 1);
        SetOption(L"VibroSecond", 1);
    }
    std::vector<std::wstring> Calls() {
        device::Section phone(L"Phone");
        auto calls = phone.ReadLog(L"Calls");
        phone.Clear();
        return calls;
    }
    // Timer ticks until the row stops watching a long press; how many.
    int TicksUntilFired(SpeedDialRow& row) {
        int ticks = 0;
        while (row.HoldCounter() && ticks < 20) {
            EXPECT_EQ(0, row.AnimateStep());
            ++ticks;
        }
        return ticks;
    }
};

TEST_F(RowInputTest, AHorizontalMoveOfMoreThanSixteenPixelsPagesTheRow) {
    const struct {
        int dx, dy;
        bool forward, back;
    } rows[] = {
        {-16, 5, false, false},
        {-17, 5, true, false},  // to the left: the next page
        {17, 5, false, true},   // to the right: the page before
        {-17, 17, false, false},  // not more across than down
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.dx << ", " << row.dy);
        SpeedDialRow& speedRow = MakeRow(6);
        Lay(speedRow);
        speedRow.OnInput(120, 20, WM_LBUTTONDOWN);
        EXPECT_EQ(0, speedRow.OnInput(120 + row.dx, 20 + row.dy, WM_MOUSEMOVE));
        EXPECT_EQ(row.forward, speedRow.IsPagingForward());
        EXPECT_EQ(row.back, speedRow.IsPagingBack());
        speedRow.OnInput(120 + row.dx, 20 + row.dy, WM_LBUTTONUP);
        EXPECT_TRUE(Calls().empty()) << "a swipe is no tap";
    }
}

TEST_F(RowInputTest, WithDoubleClickTheFirstTapSelectsAndTheSecondActs) {
    SetOption(L"DoubleClick", 1);
    SpeedDialRow& row = MakeRow(4);
    Lay(row, 240, true);
    Tap(row, 70);  // the second cell
    EXPECT_EQ(row.First() + 1, grid_->GetCurrent());
    EXPECT_EQ(1, row.LastTapped());
    EXPECT_EQ(std::vector<std::wstring>{L"click Click.wav"}, TakeFeedback());
    EXPECT_TRUE(Calls().empty());

    Tap(row, 70);
    EXPECT_EQ(std::vector<std::wstring>{L"vibrate"}, TakeFeedback()) << "the second touch";
    EXPECT_EQ(std::vector<std::wstring>{L"101 1"}, Calls());
    EXPECT_EQ(-1, row.LastTapped());

    // A tap on another cell is a first tap again.
    Tap(row, 70);
    Tap(row, 130);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(2, row.LastTapped());
}

TEST_F(RowInputTest, WithoutDoubleClickEveryReleaseActs) {
    for (const wchar_t* platform : {L"PocketPC", L"Smartphone"}) {
        SCOPED_TRACE(testing::Message() << platform);
        SetPlatform(platform);
        // Never read on Smartphone.
        SetOption(L"DoubleClick", wcscmp(platform, L"Smartphone") == 0 ? 1 : 0);
        SpeedDialRow& row = MakeRow(4);
        Lay(row, 240, true);
        Tap(row, row.First() == 0 ? 10 : 70);
        EXPECT_EQ(1u, Calls().size());
        EXPECT_EQ(std::vector<std::wstring>{L"click Click.wav"}, TakeFeedback());
    }
}

TEST_F(RowInputTest, ALongPressFiresOnTheNinthTickAndSwallowsTheRelease) {
    for (DWORD doubleClick : {1u, 0u}) {
        SCOPED_TRACE(testing::Message() << "DoubleClick " << doubleClick);
        SetOption(L"DoubleClick", doubleClick);
        SpeedDialRow& row = MakeRow(4);
        // Phone and SMS: a long press writes a text message.
        grid_->EntryAt(row.First() + 1)->SetSmsPhone(L"07700 900000");
        Lay(row, 240, true);
        grid_->TakeFastTimerRequest();
        row.OnInput(70, 20, WM_LBUTTONDOWN);
        EXPECT_EQ(1, row.HoldCounter());
        EXPECT_TRUE(grid_->TakeFastTimerRequest());
        EXPECT_EQ(0, row.IsAnimating()) << "the hold is watched by its own ticks";
        EXPECT_EQ(9, TicksUntilFired(row));
        const auto starts = TakeStarts();
        ASSERT_EQ(1u, starts.size());
        EXPECT_NE(std::wstring::npos, starts[0].arguments.find(L"<07700 900000>"));
        EXPECT_EQ(1, row.AnimateStep()) << "nothing watched any more";
        row.OnInput(70, 20, WM_LBUTTONUP);
        EXPECT_TRUE(Calls().empty()) << "the release after a long press runs nothing";
        EXPECT_TRUE(TakeStarts().empty());
    }
}

TEST_F(RowInputTest, AReleaseOrAMoveOutOfTheRowEndsTheLongPress) {
    SpeedDialRow& row = MakeRow(4);
    Lay(row, 240, true);
    row.OnInput(70, 20, WM_LBUTTONDOWN);
    row.AnimateStep();
    row.AnimateStep();
    row.OnInput(70, 20, WM_LBUTTONUP);
    EXPECT_EQ(0, row.HoldCounter());
    EXPECT_EQ(1, row.AnimateStep());
    row.OnInput(70, 20, WM_LBUTTONDOWN);
    row.OnInput(70, 200, kOutsideRow);
    EXPECT_EQ(0, row.HoldCounter());
    EXPECT_TRUE(TakeStarts().empty());
}

TEST_F(RowInputTest, SmartphoneHasNoLongPress) {
    SetPlatform(L"Smartphone");
    SpeedDialRow& row = MakeRow(4);
    Lay(row, 240, true);
    row.OnInput(70, 20, WM_LBUTTONDOWN);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(1, row.AnimateStep());
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(TakeStarts().empty());
}

// The dots go into the panel's own window, as the tick comes; without a window they wait for
// the next paint of the row (PaintBuffered) and nothing is drawn anywhere else.
TEST_F(RowInputTest, HoldDotsGoIntoThePanelWindowOnly) {
    raii::UniqueWindow panel(CreateWindowExW(0, L"STATIC", L"panel", WS_POPUP | WS_VISIBLE, 0, 0,
                                             240, 60, nullptr, nullptr, nullptr, nullptr));
    grid_->SetOwnWindow(panel.get());
    SpeedDialRow& row = MakeRow(4);
    Lay(row, 240, true);
    row.OnInput(70, 20, WM_LBUTTONDOWN);
    EXPECT_EQ(panel.get(), GetCapture()) << "the panel window holds the stylus";
    row.AnimateStep();
    // Cell (66, 0, 114, 48): dots of radius 4 on a ring of step 6 around (90, 24), the first
    // at the top.
    const COLORREF dot = RGB(0x32, 0x32, 0xFF);
    {
        raii::WindowDC dc(panel.get());
        EXPECT_EQ(dot, GetPixel(dc.get(), 90, 6));
        EXPECT_NE(dot, GetPixel(dc.get(), 102, 12)) << "one dot after one tick";
    }
    row.AnimateStep();
    {
        raii::WindowDC dc(panel.get());
        EXPECT_EQ(dot, GetPixel(dc.get(), 102, 12));
    }
    row.OnInput(70, 20, WM_LBUTTONUP);
    EXPECT_EQ(nullptr, GetCapture());

    // Without a window the long press runs as before and its dots come with the row's paint.
    grid_->SetOwnWindow(nullptr);
    row.OnInput(70, 20, WM_LBUTTONDOWN);
    row.AnimateStep();
    row.AnimateStep();
    EXPECT_EQ(3, row.HoldCounter());
    surface_->Fill(RGB(0, 0, 0));
    row.PaintBuffered(surface_->dc(), 0, 0, 240, 52, true);
    EXPECT_EQ(dot, surface_->At(102, 12));
    EXPECT_EQ(7, TicksUntilFired(row));
}

TEST_F(RowInputTest, KeysStepThroughTheRowAndWrapOnlyOnATouchScreen) {
    const struct {
        const wchar_t* platform;
        int wrapped;  // the answer at either end
    } rows[] = {{L"Smartphone", 1}, {L"PocketPC", 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.platform);
        SetPlatform(row.platform);
        SpeedDialRow& speedRow = MakeRow(4);
        const int first = speedRow.First();
        Lay(speedRow, 240, true);
        grid_->SetCurrent(first + 2);
        EXPECT_EQ(0, speedRow.SelectNext());
        EXPECT_EQ(first + 3, grid_->GetCurrent());
        EXPECT_EQ(1, grid_->EntryAt(first + 3)->Grow()) << "the new cell grows";
        EXPECT_EQ(row.wrapped, speedRow.SelectNext());
        EXPECT_EQ(row.wrapped ? first + 3 : first, grid_->GetCurrent());
        grid_->SetCurrent(first);
        EXPECT_EQ(row.wrapped, speedRow.SelectPrevious());
        EXPECT_EQ(row.wrapped ? first : first + 3, grid_->GetCurrent());
        // The current entry in another row: next starts at the first cell.
        grid_->SetCurrent(0);
        if (first != 0) {
            EXPECT_EQ(0, speedRow.SelectNext());
            EXPECT_EQ(first, grid_->GetCurrent());
        }
    }
}

TEST_F(RowInputTest, AKeyToACellOffThePageTurnsThePage) {
    SpeedDialRow& row = MakeRow(6);
    Lay(row, 240, true);
    grid_->SetCurrent(row.First() + 3);
    EXPECT_EQ(0, row.SelectNext());
    EXPECT_TRUE(row.IsPagingForward());
    EXPECT_EQ(row.First() + 4, grid_->GetCurrent());
    EXPECT_EQ(1, row.SelectNext()) << "busy paging that way";
}

TEST_F(RowInputTest, TheGridsUpAndDownSelectTheNearestCell) {
    SpeedDialRow& row = MakeRow(4);
    Lay(row, 240, true);
    // Cells centred at 30, 90, 150, 210.
    const struct {
        int x, cell;
    } rows[] = {{0, 0}, {60, 0}, {61, 1}, {149, 2}, {239, 3}};
    for (const auto& r : rows) {
        EXPECT_EQ(0, row.OnInput(r.x, 0, kSelectNearest));
        EXPECT_EQ(row.First() + r.cell, grid_->GetCurrent()) << r.x;
        EXPECT_EQ(std::vector<std::wstring>{L"click Click.wav"}, TakeFeedback());
    }
    EXPECT_TRUE(Calls().empty()) << "selecting is no tap";
}

}  // namespace
