// The two layouts: the grid of shown rows with the status line after the last cell, and the
// open view of the selected row between its buttons, by press state. Pictures of both are
// written beside the test program for a person to look at.
#include "paint_fixture.h"

#include "picture_file.h"

namespace {

constexpr COLORREF kColours[] = {RGB(0xD0, 0x30, 0x30), RGB(0x30, 0x90, 0x30), RGB(0x30, 0x50, 0xD0),
                                 RGB(0xC0, 0x90, 0x20), RGB(0x90, 0x30, 0xB0), RGB(0x20, 0xA0, 0xA0),
                                 RGB(0x60, 0x60, 0x60), RGB(0xE0, 0x60, 0x90)};

// The icons' own colours at a point that tells them apart (32-pixel images).
constexpr COLORREF kCloseRed = RGB(0xE0, 0x41, 0x3A);     // 201 at (16, 6)
constexpr COLORREF kStackPaper = RGB(0xF4, 0xF6, 0xF8);   // 209 at (4, 4)
constexpr COLORREF kOpenGreen = RGB(0x3C, 0xB0, 0x43);    // 208 at (16, 6)
constexpr COLORREF kProductGrey = RGB(0x48, 0x55, 0x60);  // 205 at (5, 16)

class LayoutTest : public PaintTest {
protected:
    // Programs with icons of the colours above and memory estimates of 1 to 8 MB.
    void StartPrograms(int count) {
        for (int i = 0; i < count; ++i) {
            FakeProgramPtr p = MakeProgram(100 + i, 0x1000 + i, L"prog" + std::to_wstring(i) + L".exe",
                                           L"Program " + std::to_wstring(i + 1));
            p->iconColour = kColours[i % 8];
            services_->programs.push_back(p);
        }
        Refresh();
        for (int i = 0; i < count; ++i) Row(i + 1).memory = static_cast<DWORD>(i + 1);
    }
    bool HasText(int left, int top, int right, int bottom) const {
        return AnyIn(left, top, right, bottom, RGB(0, 0, 0));
    }
    void SettleAnimation() {
        while (core_.AnimationStep() && core_.pressState() == 0) {
        }
        for (const auto& row : core_.rows()) row->animation = 0;
    }
};

TEST_F(LayoutTest, TheGridWrapsShownCellsAndEndsWithTheStatusLine) {
    StartPrograms(8);
    testreg::WriteDword(HKEY_CURRENT_USER, L"Software\\Movarin\\TaskManagerExcludeList",
                        L"prog2.exe", 0);
    Paint(false);
    // Seven cells of 34 pixels fit in 240; the hidden third program leaves no gap.
    const int order[] = {0, 1, 3, 4, 5, 6, 7};  // programs in the shown cells 1 .. 7
    for (int cell = 1; cell <= 7; ++cell) {
        SCOPED_TRACE(cell);
        const int x = cell % 7 * kStep, y = cell / 7 * kCell;
        EXPECT_TRUE(Near(At(x + 16, y + 16), kColours[order[cell - 1]], 2));
    }
    EXPECT_FALSE(AnyIn(0, 0, kWidth, 2 * kCell, kColours[2]));
    EXPECT_TRUE(HasText(2 * kStep, kCell, kWidth, kHeight)) << "the status line";
    EXPECT_FALSE(HasText(0, 0, kWidth, kCell));
    EXPECT_EQ(8, core_.CountShownRows());
    EXPECT_TRUE(SavePicture(dib_.dc(), kWidth, kHeight, L"taskmgr-grid"));
}

TEST_F(LayoutTest, ALastLineWithoutRoomLeavesOutTheStatusLine) {
    StartPrograms(6);  // seven cells: the first line is full
    Paint(false);
    EXPECT_FALSE(HasText(0, 0, kWidth, kCell));
    EXPECT_TRUE(HasText(0, kCell, kWidth, kHeight)) << "the status line takes the next line";
}

TEST_F(LayoutTest, TheOpenViewByPressState) {
    StartPrograms(3);
    actions_.KeyDown(VK_RIGHT);  // the first program
    Paint(true);
    const int left = kCell / 2, right = 2 * kStep + kCell / 2;  // centres of the buttons
    using Steps = std::function<void()>;
    const Steps open = [&] { actions_.SelectedAction(); };
    const Steps others = [&] {
        actions_.SelectedAction();
        actions_.SelectedAction();
    };
    struct Case {
        int state;
        Steps steps;
        int x, action;  // a tap at (x, 16) after the steps, unless x is 0
        bool leftPressed, rightPressed, cellHighlighted;
        COLORREF leftIcon;  // checked when the button is not pressed
    } cases[] = {
        {1, open, 0, 0, false, false, true, kCloseRed},
        {6, others, 0, 0, false, false, true, kStackPaper},
        {2, open, left, 0, true, false, false, 0},
        {3, open, right, 0, false, true, false, kCloseRed},
        {4, open, left, 1, true, false, false, 0},
        {5, open, right, 1, false, true, false, kCloseRed},
        {9, others, left, 1, true, false, false, 0},
        {10, others, right, 1, false, true, false, kCloseRed},  // 209 only in 6 and 9
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Select(1);
        Paint(false);  // back to the grid
        Paint(true);
        c.steps();
        Paint(true);
        if (c.x) actions_.ClickDispatch(c.x, 16, c.action);
        ASSERT_EQ(c.state, core_.pressState());
        Paint(true);
        EXPECT_EQ(c.leftPressed ? kHighlight : kPanel, At(kStep - 1, 16)) << "left button";
        EXPECT_EQ(c.rightPressed ? kHighlight : kPanel, At(3 * kStep - 1, 16)) << "right button";
        EXPECT_EQ(c.cellHighlighted, At(kStep + 3, 3) == kHighlight) << "the row's cell";
        if (!c.leftPressed) {
            const COLORREF probe = c.leftIcon == kStackPaper ? At(4, 4) : At(16, 6);
            EXPECT_TRUE(Near(probe, c.leftIcon, 8));
        }
        if (!c.rightPressed) {
            EXPECT_TRUE(Near(At(2 * kStep + 16, 6), kOpenGreen, 8));
        }
        EXPECT_TRUE(HasText(3 * kStep, 0, kWidth, kHeight)) << "the hint";
    }
}

TEST_F(LayoutTest, TheSystemRowOpensWithTheProductIconAndNoCloseButtonWhenAlone) {
    Refresh();
    Paint(true);
    actions_.SelectedAction();
    SettleAnimation();
    Paint(true);
    // One row: the cell starts at the left, the product icon is its right button.
    EXPECT_TRUE(Near(At(kStep + 5, 16), kProductGrey, 8));
    EXPECT_TRUE(HasText(2 * kStep, 0, kWidth, kHeight));
    actions_.LeftPress();  // closes the view
    EXPECT_EQ(0, core_.pressState());
}

TEST_F(LayoutTest, PicturesOfTheOpenView) {
    StartPrograms(3);
    constexpr int kBand = 64;
    MemoryDib picture(kWidth, 3 * kBand, kPanel);
    SetTextColor(picture.dc(), RGB(0, 0, 0));
    const auto paintBand = [&](int band) {
        const RECT area{0, band * kBand, kWidth, (band + 1) * kBand};
        raii::UniqueBrush panel(CreateSolidBrush(kPanel));
        FillRect(picture.dc(), &area, panel.get());
        painter_.LayoutPaint(picture.dc(), area.left, area.top, area.right, area.bottom, true);
    };
    Paint(true);
    // The first program's open view, the same in close-all-except-this mode, and the system
    // row's with the version line.
    actions_.KeyDown(VK_RIGHT);
    actions_.SelectedAction();
    SettleAnimation();
    paintBand(0);
    actions_.SelectedAction();
    SettleAnimation();
    paintBand(1);
    actions_.SelectedAction();
    actions_.KeyDown(VK_LEFT);
    actions_.SelectedAction();
    SettleAnimation();
    paintBand(2);
    EXPECT_TRUE(SavePicture(picture.dc(), kWidth, 3 * kBand, L"taskmgr-open"));
}

}  // namespace
