// The details list's edits (add, delete, move, one look for all) and the Smartphone's keys
// across rows.
#include "dialer_fixture.h"
#include "memory_dib.h"
#include "speed_dial_row.h"
#include "stored_list.h"

namespace {

// Each entry becomes its name, and a row break becomes "|". With the one-letter names from List,
// each character stands for one entry, for example "abc|".
std::wstring Order(SpeedDialGrid& grid) {
    std::wstring order;
    for (int i = 0; i < grid.EntryCount(); ++i) {
        ContactEntry* entry = grid.EntryAt(i);
        order += entry->IsRowBreak() ? L"|" : entry->GetName();
    }
    return order;
}

class GridEditingTest : public DialerTest {
protected:
    // Entries named by one letter each; "|" a row break.
    void List(const std::wstring& names) {
        // Each character becomes one entry. A break gets contact id 0, an empty name and the
        // row-break flag. A letter gets contact id 1 and the letter as its name.
        for (wchar_t c : names) {
            ContactEntry& entry = AddEntry(c == L'|' ? 0 : 1, c == L'|' ? L"" : std::wstring(1, c));
            entry.SetRowBreak(c == L'|');
        }
    }
};

// The third value in each case is the move's return value: 1 when the list changed, 0 when nothing
// moved. For example, "up" on "abc|" from index 2 swaps c and b, giving "acb|" with the current
// index at 1. No case moves anything into or out of the trailing break, and two neighbouring
// breaks never swap.
TEST_F(GridEditingTest, MovesKeepTheTrailingBreakInPlaceAndBreaksApart) {
    struct Case {
        const char* name;
        const wchar_t* list;
        int current;
        bool up;
        int changed;
        const wchar_t* after;
        int currentAfter;
    } cases[] = {
        {"up", L"abc|", 2, true, 1, L"acb|", 1},
        {"down", L"abc|", 1, false, 1, L"acb|", 2},
        {"up from the first", L"abc|", 0, true, 0, L"abc|", 0},
        {"up on the last", L"abc|", 3, true, 0, L"abc|", 3},
        {"down on the one before the last", L"abc|", 2, false, 0, L"abc|", 2},
        {"down on the last", L"abc|", 3, false, 0, L"abc|", 3},
        {"an entry over a break", L"ab|c|", 3, true, 1, L"abc||", 2},
        {"a break up over a break", L"a||b|", 2, true, 0, L"a||b|", 2},
        {"a break down over a break", L"a||b|", 1, false, 0, L"a||b|", 1},
        {"a break down over an entry", L"a|b|", 1, false, 1, L"ab||", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new grid, so entries from earlier cases do not pile up.
        grid_ = std::make_unique<SpeedDialGrid>();
        List(c.list);
        grid_->SetCurrent(c.current);
        EXPECT_EQ(c.changed, c.up ? grid_->MoveCurrentUp() : grid_->MoveCurrentDown());
        EXPECT_EQ(c.after, Order(*grid_));
        EXPECT_EQ(c.currentAfter, grid_->GetCurrent());
    }
}

// Each case checks that the added contact becomes the current entry and takes the one number as
// both its phone and its SMS number.
TEST_F(GridEditingTest, AContactAddedPastTheEndGoesIntoTheLastRow) {
    struct Case {
        const char* name;
        const wchar_t* list;
        int current;  // -2: past the end
        const wchar_t* after;
        int currentAfter;
    } cases[] = {
        {"after the current", L"ab|c|", 0, L"aZb|c|", 1},
        {"past the end of a list with breaks", L"ab|c|", -2, L"ab|cZ|", 4},
        {"past the end of a plain list", L"abc", -2, L"abcZ", 3},
        {"into an empty list", L"", 0, L"Z", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid_ = std::make_unique<SpeedDialGrid>();
        List(c.list);
        grid_->SetCurrent(c.current);
        // For "ab|c|", x is added at index 5 and made current, then taken out, which leaves the
        // current index at 5, equal to EntryCount. Z then lands before the trailing break:
        // "ab|cZ|" with Z at 4. In the plain "abc", Z is simply appended at 3.
        if (c.current == -2) {
            // The current entry taken out of the list leaves the index one past its end.
            AddEntry(1, L"x");
            grid_->SetCurrent(grid_->EntryCount() - 1);
            grid_->TakeEntry(grid_->EntryCount() - 1);
        }
        // When the current index is 0, Z goes in just after it, at 1. An empty list takes Z at 0.
        ContactEntry* added = grid_->AddContact(9, L"Z", L"+1 555 0100");
        ASSERT_NE(nullptr, added);
        EXPECT_EQ(c.after, Order(*grid_));
        EXPECT_EQ(c.currentAfter, grid_->GetCurrent());
        EXPECT_EQ(added, grid_->EntryAt(grid_->GetCurrent()));
        EXPECT_STREQ(L"+1 555 0100", added->GetPhone());
        EXPECT_STREQ(L"+1 555 0100", added->GetSmsPhone());
    }
}

// Each delete returns 1, and 0 once the list is empty. Deleting the last entry (index 2 of three)
// pulls the current index back to 1. Deleting index 0 keeps it at 0.
TEST_F(GridEditingTest, DeletingKeepsTheIndexOnTheList) {
    List(L"abc");
    grid_->SetCurrent(2);
    EXPECT_EQ(1, grid_->DeleteCurrent());
    EXPECT_EQ(L"ab", Order(*grid_));
    EXPECT_EQ(1, grid_->GetCurrent());
    grid_->SetCurrent(0);
    EXPECT_EQ(1, grid_->DeleteCurrent());
    EXPECT_EQ(L"b", Order(*grid_));
    EXPECT_EQ(0, grid_->GetCurrent());
    EXPECT_EQ(1, grid_->DeleteCurrent());
    EXPECT_EQ(0, grid_->EntryCount());
    EXPECT_EQ(0, grid_->DeleteCurrent());
}

// The fill colour and fill type reach every other entry. The figure does not always: text's 6
// becomes the source's 3, while picture keeps kPictureFigure and bitmap keeps 9. A successful copy
// returns 0.
TEST_F(GridEditingTest, OneLookForAllTakesTheFigureOnlyBetweenTextFigures) {
    ContactEntry& source = AddEntry(1, L"s");
    source.SetFigure(3);
    source.SetFillColor(5);
    source.SetFillType(2);
    ContactEntry& text = AddEntry(2, L"t");
    text.SetFigure(6);
    ContactEntry& picture = AddEntry(3, L"p");
    ContactEntry& bitmap = AddEntry(4, L"b");
    bitmap.SetFigure(9);
    EXPECT_EQ(0, grid_->CopyViewToAll(&source));
    EXPECT_EQ(3, text.GetFigure());
    EXPECT_EQ(kPictureFigure, picture.GetFigure());
    EXPECT_EQ(9, bitmap.GetFigure());
    for (ContactEntry* e : {&text, &picture, &bitmap}) {
        EXPECT_EQ(5, e->GetFillColor());
        EXPECT_EQ(2, e->GetFillType());
    }
    // A picture source gives no figure.
    picture.SetFillColor(1);
    // When picture is the source, text keeps figure 3. A null source returns 1 and copies nothing.
    EXPECT_EQ(0, grid_->CopyViewToAll(&picture));
    EXPECT_EQ(3, text.GetFigure());
    EXPECT_EQ(1, grid_->CopyViewToAll(nullptr));
}

// Two rows of three cells, 48 pixels with gaps of 4, painted on a Smartphone, so that each
// row knows where its cells are.
class GridKeysTest : public DialerTest {
protected:
    // Six contacts in two lines give three cells a row, which the key cases rely on: 1 down is 4,
    // and 2 right is 5. Loading comes before the first paint, and the paint places the cells.
    void SetUp() override {
        DialerTest::SetUp();
        SetPlatform(L"Smartphone");
        StoreList(NumberedContacts(6));
        SetOption(L"Lines", 2);
        for (const wchar_t* row : {L"row1", L"row2"}) {
            const std::wstring r = row;
            SetOption((r + L"-IconSize").c_str(), 48);
            SetOption((r + L"-GapX").c_str(), 4);
            SetOption((r + L"-GapY").c_str(), 4);
            SetOption((r + L"-Align").c_str(), 2);
        }
        grid_->Load();
        Repaint();
    }
    // The 104-pixel height fits the two rows: 2 * (48 + 4).
    void Repaint() { grid_->Paint(dib_.dc(), 0, 0, 240, 104, true, nullptr); }

    // This bitmap matches the 240 by 104 pixels that Repaint paints.
    MemoryDib dib_{240, 104};
};

TEST_F(GridKeysTest, KeysMoveAlongAndAcrossTheRows) {
    struct Case {
        const char* name;
        int from;
        int key;
        int answer;
        int to;
    } cases[] = {
        {"down to the cell below", 1, VK_DOWN, 0, 4},
        {"down on the last row", 4, VK_DOWN, 1, 4},
        {"up to the cell above", 5, VK_UP, 0, 2},
        {"up on the first row", 0, VK_UP, 1, 0},
        {"right along the row", 0, VK_RIGHT, 0, 1},
        {"right at a row's end goes down", 2, VK_RIGHT, 0, 5},
        {"right at the last row's end wraps to the first row", 5, VK_RIGHT, 0, 2},
        {"left along the row", 4, VK_LEFT, 0, 3},
        {"left at a row's start goes up", 3, VK_LEFT, 0, 0},
        {"left at the first row's start wraps to the last row", 0, VK_LEFT, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid_->SetCurrent(c.from);
        // The grid is painted again after each SetCurrent, before the key is pressed.
        Repaint();
        // Down and right count as forward; up and down count as vertical. The key is turned into
        // one MoveForward or MoveBack call.
        const bool vertical = c.key == VK_DOWN || c.key == VK_UP;
        const bool forward = c.key == VK_DOWN || c.key == VK_RIGHT;
        const int answer = forward ? grid_->MoveForward(vertical) : grid_->MoveBack(vertical);
        // Only the vertical keys' return values are checked. An answer of 1 means the current
        // entry did not move, as on the last row going down.
        if (vertical) {
            EXPECT_EQ(c.answer, answer);
        }
        EXPECT_EQ(c.to, grid_->GetCurrent());
    }
}

TEST_F(GridKeysTest, AnEmptyGridOrAPagingRowLeavesTheKeyToTheHost) {
    // Eight entries in the first row: two pages of four.
    StoreList(NumberedContacts(10));
    // With ten contacts and LineBreak0 set to 8, the first row holds eight entries.
    SetOption(L"LineBreak0", 8);
    grid_->Load();
    Repaint();
    grid_->RowAt(0)->PageForward();
    ASSERT_TRUE(grid_->RowAt(0)->IsPagingForward());
    // While the first row is paging forward, both kinds of forward move return 1 and are left to
    // the host.
    EXPECT_EQ(1, grid_->MoveForward(true));
    EXPECT_EQ(1, grid_->MoveForward(false));

    // A grid holding only the Options item also returns 1, going forward vertically and back
    // horizontally.
    grid_->ClearEntries();
    grid_->AddOptionsItem();
    EXPECT_EQ(1, grid_->MoveForward(true));
    EXPECT_EQ(1, grid_->MoveBack(false));
}

}  // namespace
