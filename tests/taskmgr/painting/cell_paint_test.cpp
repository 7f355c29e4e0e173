// A cell's pixels: a task's icon with its memory bar, the system row's meters of memory,
// battery and processor load, the highlight of the selected cell.
#include "paint_fixture.h"

#include "cell_drawing.h"

namespace {

using namespace cell_colours;

TEST_F(PaintTest, AMemoryBarIsAsHighAsTheEstimateUpToTenMegabytes) {
    services_->programs = {MakeProgram(10, 0x100, L"a.exe", L"A")};
    Refresh();
    TaskRow& task = Row(1);
    // The bar is the column right of the icon: x 32 and 33 of the second cell.
    const int bar = kStep + kCell + 1;
    struct Row {
        DWORD memory;
        int greenFrom;  // the first line of the solid bar
        int stripe;     // above it: a dark stripe on every other line, the panel between
    } rows[] = {{5, 17, 14}, {25, 0, -1}, {10, 0, -1}, {0, 31, 28}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.memory);
        task.memory = r.memory;
        Paint(false);
        EXPECT_EQ(kGreen, At(bar, 31));
        EXPECT_EQ(kGreen, At(bar, r.greenFrom));
        if (r.stripe > 0) {
            EXPECT_EQ(kDarkStripe, At(bar, r.stripe));
            EXPECT_EQ(kPanel, At(bar, r.stripe + 1));
        }
    }
    EXPECT_EQ(RGB(0x20, 0x60, 0xC0), At(kStep + 16, 16)) << "the task's own icon";
}

TEST_F(PaintTest, TheSystemCellShowsMemoryAndBatteryMetersInBands) {
    services_->totalBytes = 100 * kMB;
    services_->freeBytes = 10 * kMB;  // 90 % in use
    Refresh();
    Paint(false);
    // Memory column x 2 .. 15 with its level at y 4: green below 40 % from the top, yellow
    // to 20 %, red above, dark up to the level; stripes on even lines.
    struct Probe {
        int x, y;
        COLORREF colour;
    } probes[] = {
        {3, 20, kGreen}, {3, 10, kYellow}, {3, 6, kRed}, {3, 2, kEmpty},
        {3, 21, kPanel},              // odd line
        {19, 20, kGreen},             // battery at 80 %, high: level at y 7
        {19, 6, kEmpty},
        {17, 20, kPanel},             // the gap between the columns
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(p.colour, At(p.x, p.y));
    }
    EXPECT_TRUE(AnyIn(2, 16, 16, 32, kLetter)) << "M";
    EXPECT_TRUE(AnyIn(18, 16, 32, 32, kLetter)) << "B";
}

TEST_F(PaintTest, TheBatteryLevelTakesTheColourOfTheFlags) {
    device::Section power(L"Power");
    struct Row {
        DWORD flag;
        COLORREF colour;
    } rows[] = {
        {BATTERY_FLAG_HIGH, kGreen},
        {BATTERY_FLAG_LOW, kYellow},
        {BATTERY_FLAG_CRITICAL, kRed},
        {BATTERY_FLAG_LOW | BATTERY_FLAG_CRITICAL, kRed},
        {BATTERY_FLAG_CHARGING, kCharging},
        {BATTERY_FLAG_CHARGING | BATTERY_FLAG_CRITICAL, kCharging},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.flag);
        power.WriteDword(L"BatteryFlag", r.flag);
        Refresh();
        Paint(false);
        EXPECT_EQ(r.colour, At(19, 20));
    }
}

TEST_F(PaintTest, AnUnknownBatteryLeavesTheWholeCellToTheMemoryMeter) {
    services_->totalBytes = 100 * kMB;
    services_->freeBytes = 50 * kMB;  // level at y 16
    services_->percentFree = 50;
    device::Section(L"Power").WriteDword(L"BatteryLifePercent", 255);
    Refresh();
    Paint(false);
    EXPECT_EQ(kEmpty, At(19, 10));  // the memory meter's dark part, not a battery level
    EXPECT_EQ(kGreen, At(29, 20));
    EXPECT_TRUE(AnyIn(2, 16, 32, 32, kLetter));
    // The status line has a blank where the battery text would be.
    EXPECT_EQ(L"50 free of 100 MB. ", painter_.StatusText(false));
}

TEST_F(PaintTest, ARunningMeterAddsTheProcessorColumn) {
    // A meter whose spinner got a tenth of a second in a second: 90 % load.
    auto counter = std::make_shared<LONGLONG>(0);
    auto spinner = std::make_shared<LONGLONG>(0);
    CpuMeterSources sources;
    sources.frequency = 1000;
    sources.counter = [counter] { return *counter; };
    sources.threadTime = [spinner](HANDLE) { return *spinner; };
    TaskManagerCore core(sources);
    TaskPainter painter(core);
    painter.set_highlightColour(kHighlight);
    tick_ += 1000;
    core.RefreshTasks();
    painter.LayoutPaint(dib_.dc(), 0, 0, kWidth, kHeight, true);  // focus switches the meter on
    *counter += 1000;
    *spinner += 100 * 10000;
    core.Compute();
    tick_ += 1000;
    EXPECT_EQ(1, core.RefreshTasks());
    EXPECT_EQ(90u, core.rows()[0]->load);
    // Let the selection's animation end so that the cell is drawn whole.
    while (core.AnimationStep()) {
    }
    dib_.Fill(kPanel);
    painter.LayoutPaint(dib_.dc(), 0, 0, kWidth, kHeight, true);
    // Highlighted cell; columns memory 2..10, battery 12..21, processor 23..31.
    EXPECT_EQ(kGreen, At(23, 14));  // above the letter
    EXPECT_EQ(kYellow, At(23, 10));
    EXPECT_EQ(kRed, At(23, 6));
    EXPECT_EQ(kEmpty, At(23, 2));
    EXPECT_EQ(kGreen, At(12, 14));  // battery
    EXPECT_EQ(kHighlight, At(11, 20));
    EXPECT_TRUE(AnyIn(23, 16, 32, 32, kLetter)) << "C";
    EXPECT_NE(std::wstring::npos, painter.StatusText(false).find(L"90% CPU."));
}

TEST_F(PaintTest, SmallIconsDrawNoLetters) {
    SettingsKey(L"TaskManager", L"Movarin").SetDWORD(L"IconIsSmall", 1);
    Refresh();
    const int cell = core_.IconCellSize();
    Paint(false);
    EXPECT_FALSE(AnyIn(0, 0, cell, cell, kLetter));
}

TEST_F(PaintTest, TheSelectedCellOfAFocusedPanelIsFilledBeforeItsIcon) {
    services_->programs = {MakeProgram(10, 0x100, L"a.exe", L"A"),
                           MakeProgram(20, 0x200, L"b.exe", L"B")};
    Refresh();
    actions_.KeyDown(VK_RIGHT);
    Paint(true);
    // The icon grows from the middle of the highlighted cell.
    EXPECT_EQ(kHighlight, At(kStep + 3, 3));
    EXPECT_EQ(kPanel, At(2 * kStep + 33, 3)) << "the other cell has no highlight";
    while (core_.AnimationStep()) {
    }
    Paint(true);
    EXPECT_EQ(RGB(0x20, 0x60, 0xC0), At(kStep + 3, 3));
    EXPECT_EQ(kHighlight, At(kStep + 33, 3));  // beside the icon, above the bar
    Paint(false);
    EXPECT_EQ(kPanel, At(kStep + 33, 3));
}

TEST_F(PaintTest, PaintingGivesTheDcBackAsItWas) {
    services_->programs = {MakeProgram(10, 0x100, L"a.exe", L"A")};
    Refresh();
    const DcState before = DcState::Of(dib_.dc());
    painter_.LayoutPaint(dib_.dc(), 0, 0, kWidth, kHeight, true);
    ExpectSameState(before, dib_.dc());
    actions_.SelectedAction();
    painter_.LayoutPaint(dib_.dc(), 0, 0, kWidth, kHeight, true);
    ExpectSameState(before, dib_.dc());
}

}  // namespace
