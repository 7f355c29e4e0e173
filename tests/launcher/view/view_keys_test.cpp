// The arrow keys: moving the selection within rows and across them, on both platforms.
#include "view_fixture.h"

class ViewKeysTest : public ViewTest {
protected:
    // Two rows of three items spread over 240 pixels: item centres at x = 40, 120, 200.
    void TwoRowsOfThree() {
        SetOption(L"Lines", 2);
        WriteItems(6);
        Lay(240, 80);
        ASSERT_EQ(RowCounts(), (std::vector<int>{3, 3}));
    }
};

enum class Key { Right, Left, Down, Up };

TEST_F(ViewKeysTest, KeysMoveTheSelectionAcrossRows) {
    struct Row {
        const wchar_t* platform;
        int from;
        Key key;
        int to;
        int result;
    } rows[] = {
        {L"Smartphone", 0, Key::Right, 1, 0},
        {L"Smartphone", 2, Key::Right, 5, 0},   // end of a row: the row below, same place
        {L"Smartphone", 5, Key::Right, 0, 0},   // end of the last row: the first item
        {L"PocketPC", 5, Key::Right, 3, 0},     // wraps within the row
        {L"PocketPC", 2, Key::Right, 0, 0},
        {L"Smartphone", 3, Key::Left, 0, 1},    // start of a row: the row above
        {L"Smartphone", 0, Key::Left, 3, 1},    // start of the first row: the last row's left
        {L"PocketPC", 3, Key::Left, 5, 1},      // wraps; Left always answers 1
        {L"Smartphone", -1, Key::Down, 1, 0},   // no selection: row 0 at the panel's centre
        {L"Smartphone", -1, Key::Up, 4, 0},     // no selection: the last row's centre
        {L"Smartphone", 1, Key::Down, 4, 0},
        {L"Smartphone", 4, Key::Down, 4, 1},    // the last row: the host moves the focus on
        {L"Smartphone", 5, Key::Up, 2, 0},
        {L"PocketPC", 2, Key::Up, 2, 1},        // the first row
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(std::wstring(row.platform))
                                        << " from " << row.from << " key " << int(row.key));
        SetPlatform(row.platform);
        TwoRowsOfThree();
        view_->SetSelection(row.from);
        int result = -1;
        switch (row.key) {
        case Key::Right: result = view_->SelectNext(0); break;
        case Key::Left: result = view_->SelectPrevious(0); break;
        case Key::Down: result = view_->SelectNext(1); break;
        case Key::Up: result = view_->SelectPrevious(1); break;
        }
        EXPECT_EQ(view_->Selection(), row.to);
        EXPECT_EQ(result, row.result);
    }
}

TEST_F(ViewKeysTest, AnEmptyViewTakesNoKey) {
    WriteItems(0);
    Lay(240, 40);
    EXPECT_TRUE(view_->IsEmpty());
    for (int byRow : {0, 1}) {
        EXPECT_EQ(view_->SelectNext(byRow), 1);
        EXPECT_EQ(view_->SelectPrevious(byRow), 1);
    }
}

TEST_F(ViewKeysTest, TheRowScrollsTheKeySelectionIntoView) {
    SetPlatform(L"Smartphone");
    WriteItems(20);
    Lay(240, 40);
    view_->SetSelection(0);
    for (int i = 0; i < 9; ++i) ASSERT_EQ(view_->SelectNext(0), 0);
    ASSERT_EQ(view_->Selection(), 9);
    IconRow& row = *view_->Row(0);
    int steps = 0;
    while (steps < 100 && view_->AnimationStep()) {
        ++steps;
        Lay(240, 40);  // the panel paints every step; painting ends the row's pulse
    }
    ASSERT_LT(steps, 100);
    const RECT item = row.ItemRect(9);
    EXPECT_GE(item.left, 0);
    EXPECT_LE(item.right, 240);
    EXPECT_GT(row.Offset(), 0);
}

TEST_F(ViewKeysTest, GainingTheFocusSelectsAnItemButNotDuringAFling) {
    WriteItems(6);
    Lay(240, 40);
    view_->SetSelection(-1);
    Lay(240, 40, 1);
    EXPECT_EQ(view_->Selection(), 2);  // nearest the panel's centre

    Lay(240, 40, 0);
    view_->SetSelection(-1);
    view_->OnMouse(20, 20, kMouseDown);
    view_->OnMouse(40, 20, kMouseMove);
    view_->OnMouse(120, 20, kMouseMove);
    view_->OnMouse(120, 20, kMouseUp);
    ASSERT_NE(view_->Momentum(), 0);
    Lay(240, 40, 1);
    EXPECT_EQ(view_->Selection(), -1);
}
