/*
 * Builds on the dialer fixture to give every row test the same row look, rows over freshly added
 * entries, and a surface to lay them out on. SetUp sets row 1 to 48-pixel icons with 4-pixel gaps
 * aligned by width. Tests then call MakeRow, paint with Lay or Tap, and read positions with
 * CellLefts, which only sees the rectangles that an earlier paint has set.
 */
#include "row_fixture.h"

void RowTest::SetUp() {
    DialerTest::SetUp();
    SetRowLook(48, 4, 4, kAlignByWidth);
}

void RowTest::SetRowLook(int iconSize, int gapX, int gapY, int align) {
    SetOption(L"row1-IconSize", DWORD(iconSize));
    SetOption(L"row1-GapX", DWORD(gapX));
    SetOption(L"row1-GapY", DWORD(gapY));
    SetOption(L"row1-Align", DWORD(align));
}

SpeedDialRow& RowTest::MakeRow(int count) {
    // Indexes continue after the grid's existing entries, so a second MakeRow(4) after a first
    // gives entries 4 to 7, ids 104 to 107 and phones "104" to "107".
    const int first = grid_->EntryCount();
    for (int i = 0; i < count; ++i) {
        ContactEntry& entry = AddEntry(DWORD(100 + first + i), L"Name " + std::to_wstring(first + i),
                                       {{ContactEntry::kPhone, L"10" + std::to_wstring(first + i)}});
        entry.SetFigure(2);
    }
    auto row = std::make_unique<SpeedDialRow>(grid_.get(), grid_->RowListSize() + 1);
    row->SetRange(first, count);
    // The reference is taken before the move. The grid then owns the row, so the reference stays
    // usable only while the grid keeps it.
    SpeedDialRow& made = *row;
    grid_->AppendRow(std::move(row));
    return made;
}

void RowTest::Lay(SpeedDialRow& row, int width, bool focused, int top, int height) {
    if (!surface_) surface_ = std::make_unique<MemoryDib>(480, 240, RGB(0, 0, 0));
    row.Paint(surface_->dc(), 0, top, width, top + height, focused);
}

void RowTest::Tap(SpeedDialRow& row, int x, int y, bool focused) {
    row.OnInput(x, y, WM_LBUTTONDOWN);
    Lay(row, 240, focused);
    row.OnInput(x, y, WM_LBUTTONUP);
    Lay(row, 240, focused);
}

std::vector<int> RowTest::CellLefts(SpeedDialRow& row) {
    std::vector<int> lefts;
    for (int i = 0; i < row.Count(); ++i) {
        ContactEntry* entry = grid_->EntryAt(row.First() + i);
        // Cells that are not shown are skipped, so the vector may be shorter than Count().
        if (entry && entry->Shown()) lefts.push_back(entry->GetRect().left);
    }
    return lefts;
}
