// How the view splits its items into rows, the panel height, and where rows come to rest.
#include "view_fixture.h"

#include <algorithm>

#include "ce_calls/ce_system.h"
#include "registry_sandbox.h"

class RowLayoutTest : public ViewTest {};

TEST_F(RowLayoutTest, StoredLineBreaksAreUsedWhileTheyFit) {
    struct Row {
        const char* name;
        std::vector<std::pair<const wchar_t*, DWORD>> breaks;
        std::vector<int> counts;
    } rows[] = {
        {"even shares", {{L"LineBreak0", DWORD(-1)}}, {3, 3, 4}},
        {"stored breaks", {{L"LineBreak0", 5}, {L"LineBreak1", 1}}, {5, 1, 4}},
        {"a break past the items", {{L"LineBreak0", 11}, {L"LineBreak1", 1}}, {3, 3, 4}},
        {"the last row takes the rest", {{L"LineBreak0", 2}, {L"LineBreak1", 2}, {L"LineBreak2", 1}},
         {2, 2, 6}},
    };
    SetOption(L"Lines", 3);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const wchar_t* name : {L"LineBreak0", L"LineBreak1", L"LineBreak2"})
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kSettingsPath, name);
        for (const auto& value : row.breaks) SetOption(value.first, value.second);
        WriteItems(10);
        EXPECT_EQ(RowCounts(), row.counts);
    }
}

TEST_F(RowLayoutTest, SavedLineBreaksRebuildTheSameRows) {
    SetOption(L"Lines", 3);
    SetOption(L"LineBreak0", 5);
    SetOption(L"LineBreak1", 1);
    WriteItems(10);
    view_->SaveLineBreaks(1);
    EXPECT_EQ(testreg::ReadDword(HKEY_CURRENT_USER, kSettingsPath, L"LineBreak0", 0), 5u);
    EXPECT_EQ(testreg::ReadDword(HKEY_CURRENT_USER, kSettingsPath, L"LineBreak1", 0), 1u);

    // With a single line there are no breaks to keep: even shares are stored.
    SetOption(L"Lines", 1);
    Reload();
    Lay(240, 40);
    view_->SaveLineBreaks(1);
    EXPECT_EQ(testreg::ReadDword(HKEY_CURRENT_USER, kSettingsPath, L"LineBreak0", 0), DWORD(-1));
    EXPECT_EQ(view_->RowListSize(), 0);
}

TEST_F(RowLayoutTest, RowCountAndHeightFollowTheWidth) {
    // Slot 40 (icon 32 + gap 8), row height 40 (icon 32 + gap 8).
    struct Row {
        DWORD lines;
        int items;
        int width;
        int rows;
        int height;
    } rows[] = {
        {0, 10, 240, 2, 80},   // 6 per row
        {0, 10, 400, 1, 40},
        {0, 13, 240, 3, 120},
        {0, 0, 240, 1, 40},    // never fewer than one row
        {1, 10, 240, 1, 40},
        {3, 10, 240, 3, 120},
        {3, 2, 40, 3, 120},
        {3, 0, 240, 1, 40},    // an emptied list takes one row, whatever "Lines" holds
        {0, 0, 0, 1, 40},
        {25, 10, 240, 19, 760},  // more than the options offer reads as the most they offer
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "lines " << row.lines << " items " << row.items
                                        << " width " << row.width);
        SetOption(L"Lines", row.lines);
        WriteItems(row.items);
        EXPECT_EQ(view_->RowCount(row.width), row.rows);
        EXPECT_EQ(view_->HeightForWidth(row.width), row.height);
    }
}

// The row settings accept icons up to 999 pixels; a row shows them no larger than the
// phone's screen, so the panel never grows past what the screen can show of one row.
TEST_F(RowLayoutTest, AnIconSizeBeyondTheScreenIsDrawnAtTheScreensSize) {
    const int screen = std::min(CeGetSystemMetrics(SM_CXSCREEN), CeGetSystemMetrics(SM_CYSCREEN));
    ASSERT_GT(screen, 0);
    for (DWORD lines : {DWORD(0), DWORD(1), DWORD(2)}) {
        SCOPED_TRACE(lines);
        SetOption(L"Lines", lines);
        SetRowLook(999, 8, 8, 0);
        SetOption(L"row2-IconSize", 999);
        WriteItems(3);
        Lay(240, 2000);
        ASSERT_GE(view_->RowListSize(), 1);
        EXPECT_EQ(view_->Row(0)->IconSize(), screen);
        EXPECT_EQ(view_->HeightForWidth(screen), (lines == 2 ? 2 : lines == 0 ? 3 : 1) * (screen + 8));
    }
    // Sizes the screen can show stay as stored.
    SetRowLook(48, 8, 8, 0);
    SetOption(L"Lines", 1);
    WriteItems(3);
    EXPECT_EQ(view_->HeightForWidth(240), 56);
}

TEST_F(RowLayoutTest, AutomaticRowsWithoutAWidthFollowTheScreen) {
    SetOption(L"Lines", 0);
    WriteItems(40);
    const int perRow = CeGetSystemMetrics(SM_CXSCREEN) / 40;
    EXPECT_EQ(view_->RowCount(0), (40 + perRow - 1) / perRow);
}

TEST_F(RowLayoutTest, AWidthChangeLaysOutAutomaticRowsAgainButKeepsFixedOnes) {
    SetOption(L"Lines", 0);
    WriteItems(10);
    Lay(240, 80);
    EXPECT_EQ(RowCounts(), (std::vector<int>{5, 5}));
    Lay(400, 40);
    EXPECT_EQ(RowCounts(), (std::vector<int>{10}));

    SetOption(L"Lines", 3);
    SetOption(L"LineBreak0", 5);
    SetOption(L"LineBreak1", 1);
    WriteItems(10);
    Lay(240, 120);
    Lay(400, 120);
    EXPECT_EQ(RowCounts(), (std::vector<int>{5, 1, 4}));
}

TEST_F(RowLayoutTest, ShortRowsComeToRestByTheirAlignment) {
    struct Row {
        int align;
        int restOffset;
        double pitch;
    } rows[] = {
        {1, -60, 40},   // in the middle
        {3, -120, 40},  // to the right
        {2, 0, 40},     // to the left
        {0, 0, 80},     // by width: the items spread over the row
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "align " << row.align);
        SetRowLook(32, 8, 8, row.align);
        WriteItems(3);
        Lay(240, 40);
        IconRow& iconRow = *view_->Row(0);
        iconRow.SetOffset(37);
        for (int i = 0; i < 100 && iconRow.Physics(); ++i) {}
        EXPECT_EQ(iconRow.Offset(), row.restOffset);
        EXPECT_EQ(iconRow.Pitch(), row.pitch);
        EXPECT_EQ(iconRow.Physics(), 0);
    }
}

TEST_F(RowLayoutTest, FarOffsetsAreClampedAndSpringBackInTheSameStep) {
    WriteItems(20);  // content 800 wide in a row of 240
    Lay(240, 40);
    IconRow& row = *view_->Row(0);
    row.SetOffset(7000);
    EXPECT_EQ(row.Physics(), 1);
    // Clamped to 5000, back by a quarter of the excess (4440 / 4), one pixel more.
    EXPECT_EQ(row.Offset(), 3889);
    for (int i = 0; i < 200 && row.Physics(); ++i) {}
    EXPECT_GE(row.Offset(), 0);
    EXPECT_LE(row.Offset(), 800 - 240);

    row.SetOffset(-7000);
    EXPECT_EQ(row.Physics(), 1);
    EXPECT_EQ(row.Offset(), -3749);  // -5000 + 1250, + 1
    for (int i = 0; i < 200 && row.Physics(); ++i) {}
    EXPECT_EQ(row.Offset(), 0);
}

TEST_F(RowLayoutTest, ItemRectanglesFollowTheOffset) {
    WriteItems(20);
    Lay(240, 80);
    IconRow& row = *view_->Row(0);
    EXPECT_EQ(row.ItemRect(0).left, 4);
    EXPECT_EQ(row.ItemRect(0).top, 4);
    EXPECT_EQ(row.ItemRect(2).right, 84 + 32);
    row.SetOffset(30);
    EXPECT_EQ(row.ItemRect(2).left, 84 - 30);
    const RECT outside = row.ItemRect(20);
    EXPECT_EQ(outside.left, -1);
    EXPECT_EQ(outside.bottom, -1);
    EXPECT_EQ(row.ItemAt(-1), view_->ItemAt(19));
    EXPECT_EQ(row.ItemAt(20), view_->ItemAt(0));
    EXPECT_EQ(row.ItemAt(40), nullptr);
}
