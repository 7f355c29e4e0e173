// The Smartphone's arrow keys across rows: down and up pick the nearest cell of the next or
// previous row; right and left step along a row and move on to the next or previous row at
// its end, wrapping from the last row to the first and back.
#include "speed_dial_grid.h"
#include "speed_dial_row.h"

namespace {

int MiddleY(const RECT& rect) { return (rect.top + rect.bottom) / 2; }

// Down (direction 1) or up (-1): the row below or above picks the cell nearest to the current
// cell's middle, one cell height further.
int MoveToRow(SpeedDialGrid& grid, int direction) {
    const int row = grid.RowIndexOfEntry(grid.GetCurrent());
    ContactEntry* current = grid.EntryAt(grid.GetCurrent());
    if (row < 0 || !current) return 1;
    SpeedDialRow* target = grid.RowAt(row + direction);
    if (!target) return 1;
    const RECT& cell = current->GetRect();
    return target->OnInput((cell.left + cell.right) / 2,
                           MiddleY(cell) + direction * (cell.bottom - cell.top), kSelectNearest);
}

bool AnyRowPaging(SpeedDialGrid& grid, bool forward) {
    for (int i = 0; i < grid.RowListSize(); ++i) {
        SpeedDialRow* row = grid.RowAt(i);
        if (forward ? row->IsPagingForward() : row->IsPagingBack()) return true;
    }
    return false;
}

}  // namespace

int SpeedDialGrid::MoveForward(bool vertical) {
    if (AnyRowPaging(*this, true) || IsEmpty()) return 1;
    if (vertical) return MoveToRow(*this, 1);
    SpeedDialRow* row = RowOfEntry(current_);
    if (!row) return 0;
    if (row->SelectNext() == 0) return 0;
    if (MoveToRow(*this, 1) == 0) return 0;
    SpeedDialRow* first = RowAt(0);
    const RECT& area = first->GetRowRect();
    return first->OnInput(area.right, MiddleY(area), kSelectNearest);
}

int SpeedDialGrid::MoveBack(bool vertical) {
    if (AnyRowPaging(*this, false) || IsEmpty()) return 1;
    if (vertical) return MoveToRow(*this, -1);
    SpeedDialRow* row = RowOfEntry(current_);
    if (!row) return 0;
    if (row->SelectPrevious() == 0) return 0;
    if (MoveToRow(*this, -1) == 0) return 0;
    SpeedDialRow* last = RowAt(RowListSize() - 1);
    const RECT& area = last->GetRowRect();
    return last->OnInput(area.left, MiddleY(area), kSelectNearest);
}
