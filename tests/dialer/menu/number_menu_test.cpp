// The number menu: where it goes, how it unrolls, stays and rolls up on its timer, what its
// rows show and what a release on them does.
#include <gtest/gtest.h>

#include "device_state/device_section.h"
#include "dialer_fixture.h"
#include "number_menu.h"
#include "number_menu_fixture.h"
#include "owners/raii.h"

namespace {

using Phone = ContactEntry::PhoneIndex;

// In the first row the menu starts at the cell's right, 10 + 48 = 58. It is 104 wide, which is the
// text width 100 plus 4, and 4 x 48 = 192 high, so it spans 80 to 272. The cell's centre decides
// the half: at x 100 the centre is 124, past the middle 120, so that cell is treated as in the
// right half.
TEST(NumberMenuPlacement, BesideTheCellAndEndingAtItsTop) {
    const RECT phone = {0, 0, 240, 320};
    // The phone's screen in the middle of a 1024 x 768 desktop, as outside a stand-in screen.
    const RECT centred = {392, 224, 632, 544};
    const struct {
        const char* what;
        POINT cell;
        SIZE cellSize;
        int rows, textWidth;
        RECT screen;
        RECT finalRect;
    } rows[] = {
        {"near the bottom, left half: right of the cell", {10, 272}, {48, 48}, 4, 100, phone,
         {58, 80, 162, 272}},
        {"right half: left of the cell", {180, 272}, {48, 48}, 4, 100, phone, {76, 80, 180, 272}},
        {"right half, too little room on the left: at the screen's left edge", {100, 272},
         {48, 48}, 4, 100, phone, {0, 80, 104, 272}},
        {"left half, too little room on the right: flush with the right edge", {60, 272},
         {48, 48}, 4, 146, phone, {90, 80, 240, 272}},
        {"no room above: one row below the screen's top", {10, 60}, {48, 48}, 4, 100, phone,
         {58, 48, 162, 240}},
        {"more rows than the screen holds: its height less one row", {10, 300}, {48, 48}, 7, 100,
         phone, {58, 48, 162, 320}},
        {"text narrower than the cell: the cell's width", {10, 272}, {48, 48}, 2, 20, phone,
         {58, 176, 110, 272}},
        {"centred phone, no room above: one row below the phone's top", {402, 234}, {48, 48}, 4,
         100, centred, {450, 272, 554, 464}},
        {"centred phone, left half, too little room on the right: the phone's right edge",
         {452, 496}, {48, 48}, 4, 146, centred, {482, 304, 632, 496}},
        {"centred phone, right half, too little room on the left: the phone's left edge",
         {492, 496}, {48, 48}, 4, 100, centred, {392, 304, 496, 496}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const NumberMenuPlacement placed =
            PlaceNumberMenu(row.cell, row.cellSize, row.rows, row.textWidth, row.screen);
        EXPECT_EQ(row.finalRect.left, placed.finalRect.left);
        EXPECT_EQ(row.finalRect.top, placed.finalRect.top);
        EXPECT_EQ(row.finalRect.right, placed.finalRect.right);
        EXPECT_EQ(row.finalRect.bottom, placed.finalRect.bottom);
        // It starts as the cell's own height at the cell's top.
        EXPECT_EQ(row.cell.y, placed.currentRect.top);
        EXPECT_EQ(row.cell.y + row.cellSize.cy, placed.currentRect.bottom);
        EXPECT_EQ(placed.finalRect.left, placed.currentRect.left);
        EXPECT_EQ(placed.finalRect.right, placed.currentRect.right);
    }
}

// Fixture holding one entry with Phone, Mobile and SMS numbers, whose 48-pixel cell lies near the
// bottom-left of the real screen.
class NumberMenuTest : public NumberMenuFixture {
protected:
    void SetUp() override {
        NumberMenuFixture::SetUp();
        entry_ = &AddEntry(7, L"Anna", {{Phone::kPhone, L"111"}, {Phone::kMobile, L"222"},
                                        {Phone::kSms, L"333"}});
        // Near the bottom of the screen, left half.
        const int bottom = GetSystemMetrics(SM_CYSCREEN);
        entry_->SetRect({10, bottom - 60, 58, bottom - 12});
    }
    CWndMultiCall& Menu() { return grid_->NumberMenu(); }
    HWND MenuWindow() { return Menu().GetSafeHwnd(); }
    RECT WindowRect() {
        RECT r = {};
        GetWindowRect(MenuWindow(), &r);
        return r;
    }
    // The timer message is sent directly, so each step of the animation runs at once instead of
    // waiting for the timer.
    void Tick() { SendMessageW(MenuWindow(), WM_TIMER, CWndMultiCall::kTimerId, 0); }
    // Timer events until the phase is reached; how many it took.
    int TicksUntil(int phase) {
        int ticks = 0;
        // The loop also stops when the window is gone, and after 50 ticks, so a menu that never
        // reaches the phase cannot hang the test.
        while (Menu().Phase() != phase && MenuWindow() && ticks < 50) {
            Tick();
            ++ticks;
        }
        return ticks;
    }
    void Release(int x, int y) {
        // A press has to come first, because a release on its own ends the long press and leaves
        // the menu open.
        SendMessageW(MenuWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageW(MenuWindow(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
    // Text-coloured (black) pixels inside the menu's rows, frames left out.
    int TextPixels() {
        UpdateWindow(MenuWindow());
        raii::WindowDC dc(MenuWindow());
        RECT client = {};
        GetClientRect(MenuWindow(), &client);
        int black = 0;
        // The client area is split into four rows, and a 2-pixel margin is skipped on each side so
        // the frames between rows are not counted.
        const int rows = 4, height = client.bottom / rows;
        for (int row = 0; row < rows; ++row)
            for (int y = row * height + 2; y < (row + 1) * height - 2; ++y)
                for (int x = 2; x < client.right - 2; x += 1)
                    black += GetPixel(dc.get(), x, y) == RGB(0, 0, 0);
        return black;
    }

    ContactEntry* entry_ = nullptr;
};

TEST_F(NumberMenuTest, UnrollsInNineStepsStaysThenRollsUpAndCloses) {
    ASSERT_EQ(1, grid_->ShowNumberMenu(entry_));
    ASSERT_TRUE(IsWindow(MenuWindow()));
    EXPECT_EQ(1, Menu().Phase());
    EXPECT_EQ(entry_, Menu().Entry());
    // The menu holds the mouse capture.
    EXPECT_EQ(MenuWindow(), GetCapture()) << "every press and release reaches the menu";
    const RECT cell = entry_->GetRect();
    const RECT start = WindowRect();
    EXPECT_EQ(cell.top, start.top);
    EXPECT_EQ(cell.bottom, start.bottom);
    EXPECT_EQ(cell.right, start.left) << "right of a cell in the left half";
    // The width is at least 52: the cell's 48 plus 4.
    EXPECT_GE(start.right - start.left, 52);
    // Four rows of the cell's height, ending at the cell's top.
    const RECT final = Menu().FinalRect();
    EXPECT_EQ(cell.top, final.bottom);
    EXPECT_EQ(4 * 48, final.bottom - final.top);

    // It takes nine ticks to unroll and then stays open for exactly one tick. It takes nine more
    // ticks to roll up, after which the window is destroyed.
    EXPECT_EQ(9, TicksUntil(CWndMultiCall::kOpen));
    const RECT open = WindowRect();
    EXPECT_EQ(final.top, open.top);
    EXPECT_EQ(final.bottom, open.bottom);
    Tick();
    EXPECT_EQ(CWndMultiCall::kOpen + 1, Menu().Phase()) << "the open time is over";
    EXPECT_EQ(open.top, WindowRect().top);
    EXPECT_EQ(9, TicksUntil(CWndMultiCall::kClosed));
    EXPECT_EQ(nullptr, MenuWindow());
    EXPECT_EQ(nullptr, GetCapture()) << "the capture went with the window";
}

TEST_F(NumberMenuTest, RowsShowTheirTextsOnlyOnceMoreThanHalfOpen) {
    ASSERT_EQ(1, grid_->ShowNumberMenu(entry_));
    // When it opens the menu is 48 of 192 high, a quarter, so no row shows text.
    EXPECT_EQ(0, TextPixels()) << "one row's height of four";
    TicksUntil(CWndMultiCall::kOpen);
    EXPECT_GT(TextPixels(), 0);
}

TEST_F(NumberMenuTest, AReleaseOnARowRunsItAndCancelOnlyPlaysTheChoice) {
    InstallFolder();
    SetOption(L"SoundChoose", 1);
    ASSERT_EQ(1, grid_->ShowNumberMenu(entry_));
    TicksUntil(CWndMultiCall::kOpen);
    // Rows of 48: Phone, Mobile, SMS, Cancel.
    EXPECT_EQ(3, Menu().HitRow(20, 170));
    EXPECT_EQ(-1, Menu().HitRow(20, 200));
    Release(20, 170);
    EXPECT_EQ(nullptr, MenuWindow());
    EXPECT_EQ(std::vector<std::wstring>{L"click Click.wav"}, TakeFeedback());
    EXPECT_TRUE(device::Section(L"Phone").ReadLog(L"Calls").empty());
    EXPECT_TRUE(TakeStarts().empty());

    ASSERT_EQ(1, grid_->ShowNumberMenu(entry_));
    TicksUntil(CWndMultiCall::kOpen);
    Release(20, 70);  // Mobile
    EXPECT_EQ(std::vector<std::wstring>{L"222 1"}, device::Section(L"Phone").ReadLog(L"Calls"));

    ASSERT_EQ(1, grid_->ShowNumberMenu(entry_));
    TicksUntil(CWndMultiCall::kOpen);
    Release(20, 120);  // SMS
    const auto starts = TakeStarts();
    ASSERT_EQ(1u, starts.size());
    // Text messages go through a started program; the contact's name and number become the
    // recipient.
    EXPECT_EQ(L"-service \"SMS\" -to \"Anna <333>\"", starts[0].arguments);

    // A release outside the rows closes the menu and runs nothing.
    ASSERT_EQ(1, grid_->ShowNumberMenu(entry_));
    TicksUntil(CWndMultiCall::kOpen);
    // Feedback from the earlier releases is drained so the check below sees only this release.
    TakeFeedback();
    Release(20, 400);
    EXPECT_EQ(nullptr, MenuWindow());
    EXPECT_TRUE(TakeFeedback().empty());
}

TEST_F(NumberMenuTest, TheReleaseThatEndsTheLongPressLeavesItOpen) {
    ASSERT_EQ(1, grid_->ShowNumberMenu(entry_));
    // The long press that opened the menu ends with this lone release, and the menu stays in phase
    // 1.
    SendMessageW(MenuWindow(), WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
    EXPECT_TRUE(IsWindow(MenuWindow()));
    EXPECT_EQ(1, Menu().Phase());
}

TEST_F(NumberMenuTest, NoMenuWithoutWindowOrNumbers) {
    grid_->SetOwnWindow(nullptr);
    // With no own window there is nothing to place the menu against, so it returns 0.
    EXPECT_EQ(0, grid_->ShowNumberMenu(entry_));
    grid_->SetOwnWindow(anchor_.get());
    ContactEntry& empty = AddEntry(8, L"Bert");
    EXPECT_EQ(0, grid_->ShowNumberMenu(&empty));
    EXPECT_EQ(0, grid_->ShowNumberMenu(nullptr));
    // A new menu closes the one open.
    ASSERT_EQ(1, grid_->ShowNumberMenu(entry_));
    HWND first = MenuWindow();
    ASSERT_EQ(1, grid_->ShowNumberMenu(entry_));
    EXPECT_FALSE(IsWindow(first));
    // Close returns 1 when it closed a menu and 0 when none was open.
    EXPECT_EQ(1, Menu().Close());
    EXPECT_EQ(0, Menu().Close());
}

}  // namespace
