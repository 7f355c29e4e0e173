// How the grid's entries fall into rows: fixed rows from "Lines" and the stored breaks,
// automatic rows by the panel's width, heights, and the details list's row breaks.
#include <algorithm>

#include "dialer_fixture.h"
#include "memory_dib.h"
#include "registry_sandbox.h"
#include "speed_dial_row.h"
#include "stored_list.h"

namespace {

std::vector<int> RowCounts(SpeedDialGrid& grid) {
    std::vector<int> counts;
    for (int i = 0; i < grid.RowListSize(); ++i) counts.push_back(grid.RowAt(i)->Count());
    return counts;
}

// Each row starts where the one before it ends.
void ExpectContiguous(SpeedDialGrid& grid) {
    int next = 0;
    for (int i = 0; i < grid.RowListSize(); ++i) {
        EXPECT_EQ(next, grid.RowAt(i)->First()) << "row " << i;
        next += grid.RowAt(i)->Count();
    }
}

// The list with its row breaks as "e" (an entry) and "|" (a break).
std::string Layout(SpeedDialGrid& grid) {
    std::string layout;
    for (int i = 0; i < grid.EntryCount(); ++i) layout += grid.EntryAt(i)->IsRowBreak() ? '|' : 'e';
    return layout;
}

class GridRowsTest : public DialerTest {
protected:
    // A grid over an emptied key: a grid keeps its key open, so it goes first.
    void FreshGrid() {
        grid_.reset();
        testreg::DeleteTree(HKEY_CURRENT_USER, kSettingsPath);
        grid_ = std::make_unique<SpeedDialGrid>();
    }
    void SetRow(int row, int iconSize, int gapX, int gapY) {
        const std::wstring n = std::to_wstring(row);
        SetOption((L"row" + n + L"-IconSize").c_str(), DWORD(iconSize));
        SetOption((L"row" + n + L"-GapX").c_str(), DWORD(gapX));
        SetOption((L"row" + n + L"-GapY").c_str(), DWORD(gapY));
    }
};

TEST_F(GridRowsTest, LoadingLaysTheEntriesIntoFixedRowsByTheStoredBreaks) {
    struct Case {
        const char* name;
        DWORD lines;
        int entries;
        std::vector<std::pair<int, DWORD>> breaks;
        std::vector<int> counts;
    } cases[] = {
        {"no breaks: 7/3, 5/2, 3/1", 3, 7, {}, {2, 2, 3}},
        {"a break that fits", 3, 7, {{0, 5}}, {5, 1, 1}},
        // Row 1's 4 is more than the 2 left: rows 1 and 2 take their defaults.
        {"a break past the rest", 3, 7, {{0, 5}, {1, 4}}, {5, 1, 1}},
        // Once a row takes its default every later row does.
        {"breaks marked as none", 3, 7, {{0, 0xFFFFFFFF}, {1, 4}}, {2, 2, 3}},
        {"one line", 1, 7, {{0, 3}}, {7}},
        {"only the Options entry", 3, 0, {}, {1}},
        {"automatic: no fixed rows", 0, 7, {}, {}},
        // Ten and more count as automatic, as for the panel's height: the paint lays them out.
        {"ten lines", 10, 7, {}, {}},
        {"more lines than a panel holds", 0x7FFFFFFF, 7, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshGrid();
        StoreList(NumberedContacts(c.entries));
        SetOption(L"Lines", c.lines);
        for (const auto& b : c.breaks)
            SetOption((L"LineBreak" + std::to_wstring(b.first)).c_str(), b.second);
        grid_->Load();
        EXPECT_EQ(c.counts, RowCounts(*grid_));
        ExpectContiguous(*grid_);
    }
}

TEST_F(GridRowsTest, AutomaticRowsFollowThePanelsWidth) {
    StoreList(NumberedContacts(10));
    SetOption(L"Lines", 0);
    SetRow(1, 48, 4, 4);
    SetOption(L"row1-Align", 2);
    grid_->Load();
    MemoryDib dib(240, 200);
    grid_->Paint(dib.dc(), 0, 0, 240, 200, false, nullptr);
    // 240 / (48 + 4): 4 cells a row.
    EXPECT_EQ((std::vector<int>{4, 4, 2}), RowCounts(*grid_));
    ExpectContiguous(*grid_);
    // The later rows take row 1's geometry, which is not stored for them.
    SpeedDialRow* third = grid_->RowAt(2);
    ASSERT_NE(nullptr, third);
    EXPECT_EQ((std::vector<int>{48, 4, 4, 2}),
              (std::vector<int>{third->IconSize(), third->GapX(), third->GapY(), third->Align()}));
    for (const wchar_t* value : {L"row3-IconSize", L"row3-GapX", L"row3-GapY", L"row3-Align"})
        EXPECT_FALSE(HasOption(value)) << value;

    struct Width {
        RECT rect;
        int entries;
        int rows;
    } widths[] = {
        {{0, 0, 240, 100}, 10, 3},
        {{0, 0, 104, 100}, 10, 5},
        {{0, 0, 0, 0}, 10, 3},          // empty: the last painted rectangle
        {{0, 0, 20, 100}, 150, 100},    // one cell a row, never more than 100 rows
    };
    for (const Width& w : widths) {
        SCOPED_TRACE(w.rect.right);
        while (grid_->EntryCount() < w.entries) AddEntry(1, L"more");
        EXPECT_EQ(w.rows, grid_->RowCount(w.rect));
    }
}

TEST_F(GridRowsTest, TotalHeightAddsTheRowsOrCountsThemAtRowOnesPitch) {
    struct Case {
        const char* name;
        DWORD lines;
        int entries;
        std::vector<std::pair<int, int>> rows;  // icon size, vertical gap of rows 1, 2, ...
        int height;
    } cases[] = {
        {"three fixed rows", 3, 7, {{40, 8}, {40, 8}, {40, 8}}, 144},
        {"rows of their own", 2, 7, {{48, 4}, {32, 2}}, 86},
        {"automatic, three rows at 240", 0, 10, {{48, 4}}, 156},
        {"ten lines count as automatic", 10, 10, {{48, 4}}, 156},
        {"automatic and nothing but Options: at least 4", 0, 0, {{4, 0}}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshGrid();
        StoreList(NumberedContacts(c.entries));
        SetOption(L"Lines", c.lines);
        for (size_t i = 0; i < c.rows.size(); ++i) SetRow(int(i + 1), c.rows[i].first, 4, c.rows[i].second);
        grid_->Load();
        EXPECT_EQ(c.height, grid_->TotalHeight(RECT{0, 0, 240, 100}));
    }
}

TEST_F(GridRowsTest, TheDetailsListShowsABreakAfterEveryRow) {
    StoreList(NumberedContacts(7));
    SetOption(L"Lines", 3);
    grid_->Load();
    grid_->InsertRowBreaks();
    EXPECT_EQ("ee|ee|eee|", Layout(*grid_));
    EXPECT_EQ(2, grid_->EntryAt(9)->GetIndex());  // a break holds its row's number
    EXPECT_EQ(4, grid_->EntryAt(6)->GetIndex());  // an entry its place before the breaks

    // Breaks are inserted once, however often the list is laid out.
    grid_->InsertRowBreaks();
    EXPECT_EQ("ee|ee|eee|", Layout(*grid_));

    // Moving an entry over a break moves it to the other row.
    grid_->SetCurrent(3);
    EXPECT_EQ(1, grid_->MoveCurrentUp());
    grid_->RowsFromBreaks();
    EXPECT_EQ("eeeeeee", Layout(*grid_));
    EXPECT_EQ((std::vector<int>{3, 1, 3}), RowCounts(*grid_));
    grid_->SaveLineBreaks();
    EXPECT_EQ(3u, Option(L"LineBreak0"));
    EXPECT_EQ(1u, Option(L"LineBreak1"));
    EXPECT_FALSE(HasOption(L"LineBreak2"));
}

TEST_F(GridRowsTest, DeletingOneOfThreeBreaksLeavesTwoEvenRows) {
    StoreList(NumberedContacts(7));
    SetOption(L"Lines", 3);
    SetOption(L"LineBreak0", 2);
    grid_->Load();
    grid_->InsertRowBreaks();
    grid_->SetCurrent(5);  // the second row's break
    ASSERT_TRUE(grid_->EntryAt(5)->IsRowBreak());
    EXPECT_EQ(1, grid_->DeleteCurrent());
    grid_->RowsFromBreaks();
    grid_->SaveLineBreaks();
    grid_->Save();
    EXPECT_EQ(2u, Option(L"Lines"));
    EXPECT_EQ(0xFFFFFFFFu, Option(L"LineBreak0"));
    grid_->Load();
    EXPECT_EQ((std::vector<int>{3, 4}), RowCounts(*grid_));
}

TEST_F(GridRowsTest, ChangingTheRowCountGivesNewRowsTheLastRowsGeometry) {
    SetRow(1, 40, 3, 5);
    SetOption(L"row1-Align", 2);
    SetOption(L"Lines", 1);
    SetOption(L"LineBreak0", 4);
    grid_->ChangeRowCount(1);
    EXPECT_EQ(4u, Option(L"LineBreak0"));  // the same count changes nothing

    grid_->ChangeRowCount(3);
    EXPECT_EQ(3u, Option(L"Lines"));
    EXPECT_EQ(0xFFFFFFFFu, Option(L"LineBreak0"));
    for (const wchar_t* row : {L"row2", L"row3"}) {
        SCOPED_TRACE(row);
        const std::wstring r = row;
        EXPECT_EQ(40u, Option((r + L"-IconSize").c_str()));
        EXPECT_EQ(3u, Option((r + L"-GapX").c_str()));
        EXPECT_EQ(5u, Option((r + L"-GapY").c_str()));
        EXPECT_EQ(2u, Option((r + L"-Align").c_str()));
    }
    EXPECT_FALSE(HasOption(L"row4-IconSize"));

    // Into automatic: every row takes row 1's.
    grid_->ChangeRowCount(0);
    EXPECT_EQ(0u, Option(L"Lines"));
    EXPECT_EQ(40u, Option(L"row11-IconSize"));
}

}  // namespace
