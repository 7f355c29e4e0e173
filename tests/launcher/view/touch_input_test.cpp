// Touch input on a clock the test moves: taps, drags, flings and the momentum step.
#include "view_fixture.h"

class TouchInputTest : public ViewTest {
protected:
    // One row of 20 items, slot 40, in a view 240 wide: item i spans 4 + 40i .. 36 + 40i.
    void OneLongRow() {
        WriteItems(20);
        Lay(240, 40);
    }
    // Press, a first move that starts the drag, a move to `toX` after `ms`, release there.
    void Drag(int fromX, int toX, DWORD ms, int y = 20, int toY = -1) {
        view_->OnMouse(fromX, y, kMouseDown);
        view_->OnMouse(fromX + (toX > fromX ? 15 : -15), y, kMouseMove);
        Wait(ms);
        view_->OnMouse(toX, toY < 0 ? y : toY, kMouseMove);
        view_->OnMouse(toX, toY < 0 ? y : toY, kMouseUp);
    }
    void Tap(int x, int y = 20) {
        view_->OnMouse(x, y, kMouseDown);
        Wait(50);
        view_->OnMouse(x, y, kMouseUp);
    }
    int Settle() {
        int steps = 0;
        // The panel paints after every step that changed something.
        while (steps < 500 && view_->AnimationStep()) {
            ++steps;
            Lay(240, 40);
        }
        return steps;
    }
};

TEST_F(TouchInputTest, AReleaseFlingsByDistanceOverTime) {
    struct Row {
        int fromX, toX;
        DWORD ms;
        int momentum;
    } rows[] = {
        {20, 220, 100, -100},   // to the right: negative, never limited
        {20, 220, 50, -200},
        {220, 20, 100, 100},    // to the left: within half the view's width
        {220, 20, 50, 120},     // limited to half the width
        {120, 100, 5, 100},     // shorter than 10 ms counts as 10 ms
        {120, 100, 0, 100},
        {220, 20, 999, 10},     // the last moment that flings
        {220, 20, 1000, 0},     // 1000 ms or more never flings
        {220, 20, 1500, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.fromX << " to " << row.toX << " in " << row.ms);
        OneLongRow();
        Drag(row.fromX, row.toX, row.ms);
        EXPECT_EQ(view_->Momentum(), row.momentum);
        EXPECT_TRUE(TakeActivations().empty());

        // The next step moves the row by the whole momentum, then a quarter less each time.
        IconRow& iconRow = *view_->Row(0);
        const int before = iconRow.Offset();
        view_->AnimationStep();
        if (std::abs(row.momentum) >= 4) {
            EXPECT_EQ(iconRow.Offset(), before + row.momentum);
            EXPECT_EQ(view_->Momentum(), row.momentum - row.momentum / 4);
        }
        // The rows come back into range and rest.
        EXPECT_LT(Settle(), 500);
        EXPECT_EQ(view_->Momentum(), 0);
        EXPECT_GE(iconRow.Offset(), 0);
        EXPECT_LE(iconRow.Offset(), 800 - 240);
    }
}

TEST_F(TouchInputTest, DragsReachTheFarItemsOfALongRow) {
    // 1,200 items make a row of 48,000 pixels; 250 slow drags carry it 46,250 pixels along.
    SetOption(L"DoubleClick", 0);
    WriteItems(1200);
    Lay(240, 40);
    for (int i = 0; i < 250; ++i) Drag(220, 20, 1500);
    EXPECT_LT(Settle(), 500);
    const int offset = view_->Row(0)->Offset();
    EXPECT_GT(offset, 45000);
    // A tap on the middle of the item there starts that item.
    const int x = 20 + (40 - offset % 40) % 40;
    TakeActivations();
    Tap(x);
    EXPECT_EQ(TakeActivations(), std::vector<int>{(offset + x) / 40 + 1});
}

TEST_F(TouchInputTest, MovesWithinTheThresholdReachTheRowsAndTheFirstMovePastItDoesNot) {
    OneLongRow();
    IconRow& row = *view_->Row(0);
    view_->OnMouse(115, 20, kMouseDown);
    EXPECT_EQ(view_->Selection(), 2);
    view_->OnMouse(125, 20, kMouseMove);  // 10 pixels: the selection follows the finger
    EXPECT_EQ(view_->Selection(), 3);
    EXPECT_FALSE(view_->Moved());
    view_->OnMouse(140, 20, kMouseMove);  // past it: a drag starts, nothing scrolls yet
    EXPECT_TRUE(view_->Moved());
    EXPECT_EQ(view_->Selection(), -1);
    EXPECT_EQ(row.Offset(), 0);
    view_->OnMouse(130, 20, kMouseMove);
    EXPECT_EQ(row.Offset(), 10);
    Wait(2000);
    view_->OnMouse(130, 20, kMouseUp);  // too late to fling, and a drag is no tap
    EXPECT_EQ(view_->Momentum(), 0);
    EXPECT_FALSE(view_->Touching());
    EXPECT_TRUE(TakeActivations().empty());
}

TEST_F(TouchInputTest, ADragScrollsOnlyTheRowsTheFingerCrossed) {
    SetOption(L"Lines", 2);
    WriteItems(20);
    Lay(240, 80);
    ASSERT_EQ(RowCounts(), (std::vector<int>{10, 10}));
    Drag(200, 100, 2000, 10, 12);
    EXPECT_EQ(view_->Row(0)->Offset(), 85);
    EXPECT_EQ(view_->Row(1)->Offset(), 0);

    Drag(200, 100, 2000, 10, 60);
    EXPECT_EQ(view_->Row(0)->Offset(), 170);
    EXPECT_EQ(view_->Row(1)->Offset(), 85);
}

TEST_F(TouchInputTest, APressFreezesAFlingAndAStillReleaseLetsItGoOn) {
    OneLongRow();
    Drag(220, 20, 100);
    ASSERT_EQ(view_->Momentum(), 100);
    IconRow& row = *view_->Row(0);
    view_->OnMouse(100, 20, kMouseDown);
    const int frozen = row.Offset();
    view_->AnimationStep();
    EXPECT_EQ(row.Offset(), frozen);
    EXPECT_EQ(view_->Momentum(), 100);
    view_->OnMouse(100, 20, kMouseUp);
    EXPECT_TRUE(TakeActivations().empty());  // the rows never saw the touch
    view_->AnimationStep();
    EXPECT_EQ(row.Offset(), frozen + 100);
}

TEST_F(TouchInputTest, ATouchLeftWithoutReleaseEndsAfterFourSeconds) {
    OneLongRow();
    view_->OnMouse(100, 20, kMouseDown);
    view_->OnMouse(130, 20, kMouseMove);
    Wait(4000);
    view_->AnimationStep();
    EXPECT_TRUE(view_->Touching());
    Wait(1);
    EXPECT_EQ(view_->AnimationStep(), 1);
    EXPECT_FALSE(view_->Touching());
    EXPECT_FALSE(view_->Moved());
}

TEST_F(TouchInputTest, ASecondTapWithinTheFadeActivates) {
    struct Row {
        const char* name;
        DWORD doubleClick;
        DWORD gap;
        int secondX;
        std::vector<int> afterFirst, afterSecond;
    } rows[] = {
        {"again after 1500 ms", 1, 1500, 100, {}, {3}},
        {"again after 2500 ms is a new first tap", 1, 2500, 100, {}, {}},
        {"another item is a new first tap", 1, 1500, 140, {}, {}},
        {"single taps without the rule", 0, 1500, 140, {3}, {4}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetOption(L"DoubleClick", row.doubleClick);
        OneLongRow();
        Tap(100);
        EXPECT_EQ(TakeActivations(), row.afterFirst);
        // The panel keeps painting while the fade runs.
        Lay(240, 40, 1);
        Wait(row.gap);
        Lay(240, 40, 1);
        Tap(row.secondX);
        EXPECT_EQ(TakeActivations(), row.afterSecond);
    }
}

TEST_F(TouchInputTest, ATapOnTheGapBetweenItemsClearsTheSelection) {
    OneLongRow();
    view_->SetSelection(2);
    Tap(80);  // between item 1 (44..76) and item 2 (84..116)
    EXPECT_EQ(view_->Selection(), -1);
    EXPECT_TRUE(TakeActivations().empty());
}

TEST_F(TouchInputTest, APressOnAnEmptyViewStartsTheOpener) {
    WriteItems(0);
    Lay(240, 40);
    view_->OnMouse(100, 20, kMouseDown);
    ASSERT_EQ(started_.size(), 1u);
    EXPECT_NE(started_[0].find(L"tilerun.exe"), std::wstring::npos);
}
