// The view's row layout: how many rows, which items each holds, and the panel height.
#include <algorithm>
#include <cstdio>

#include "item_store.h"
#include "launcher_view.h"

namespace {

// The settings value that holds a row's item count.
std::wstring LineBreakName(int row) {
    wchar_t name[32];
    swprintf(name, 32, L"LineBreak%d", row);
    return name;
}

}  // namespace

int LauncherView::RowCount(int width) {
    // An empty list shows one row with the hint, whatever "Lines" asks for.
    if (IsEmpty()) return 1;
    const int lines = Lines();
    if (lines > 0) return lines;
    // With no rows built yet, a temporary first row supplies the icon size and gap.
    IconRow temporary(this, 0);
    IconRow& first = rows_.empty() ? temporary : *rows_.front();
    const int slot = std::max(first.IconSize() + first.GapX(), 8);
    if (width <= 0) width = ScreenWidth();
    // With an 80-pixel slot, a 480-pixel width fits 6 per row, so 20 items need (20+5)/6 = 4 rows.
    const int perRow = std::max(width / slot, 1);
    return std::max((ItemCount() + perRow - 1) / perRow, 1);
}

int LauncherView::HeightForWidth(int width) {
    const int rowCount = RowCount(width);
    int height = 0;
    // Automatic rows are all as tall as the first, at least 8 pixels; fixed rows use the built
    // rows when their number matches, otherwise rows made for each index.
    if (Lines() == 0) {
        IconRow temporary(this, 0);
        IconRow& first = rows_.empty() ? temporary : *rows_.front();
        height = rowCount * std::max(first.Height(), 8);
    } else if (int(rows_.size()) == rowCount) {
        for (auto& row : rows_) height += row->Height();
    } else {
        for (int i = 0; i < rowCount; ++i) height += IconRow(this, i).Height();
    }
    return std::max(height, 4);
}

std::vector<int> LauncherView::RowCounts(SettingsKey& settings, int lines, int count) {
    std::vector<int> counts;
    int first = 0;
    bool rejected = false;
    for (int i = 0; i < lines; ++i) {
        // The even split of what is left: 10 items in 3 lines with nothing stored gives 3, 3, and
        // the last row takes the remaining 4.
        const int share = (count - first) / (lines - i);
        const int value =
            int(settings.GetDWORD(LineBreakName(i).c_str(), DWORD(share)));
        // A stored break that does not fit makes this and every later row take even shares;
        // the last row always takes the rest.
        int take = share;
        // A stored -1, as SaveLineBreaks writes it, reads as a negative int and fails here, so the
        // first row and every later one take even shares.
        if (!rejected && value >= 0 && value <= count - first && i != lines - 1)
            take = value;
        else
            rejected = true;
        counts.push_back(take);
        first += take;
    }
    return counts;
}

void LauncherView::BuildRows() {
    DeleteRows();
    if (IsEmpty()) return;
    int first = 0;
    for (int take : RowCounts(Store()->Settings(), Lines(), ItemCount())) {
        auto row = std::make_unique<IconRow>(this, int(rows_.size()));
        row->SetRange(first, take);
        rows_.push_back(std::move(row));
        first += take;
    }
}

void LauncherView::BuildEvenRows(int width) {
    DeleteRows();
    const int rowCount = std::max(RowCount(width), 1);
    const int count = ItemCount();
    // The count per row rounds up, so the last rows may come out short or empty: 10 items in 4
    // rows take 3, 3, 3 and 1.
    const int perRow = (count + rowCount - 1) / rowCount;
    int placed = 0;
    for (int i = 0; i < rowCount; ++i) {
        const int take = std::min(perRow, count - placed);
        auto row = std::make_unique<IconRow>(this, i);
        row->SetRange(placed, take);
        rows_.push_back(std::move(row));
        placed += take;
    }
}

LONG LauncherView::SaveLineBreaks(int check) {
    SettingsKey& settings = Store()->Settings();
    // When checking and the rows are not a stored layout of two or more lines, the rows are
    // dropped and -1 goes into the first break, so every row reads even shares.
    if (check && (Lines() < 2 || IsEmpty() || int(rows_.size()) != Lines())) {
        DeleteRows();
        return settings.SetDWORDIfChanged(LineBreakName(0).c_str(), DWORD(-1));
    }
    LONG first = ERROR_SUCCESS;
    // The last row's count is never stored; RowCounts gives the last row the rest of the items
    // anyway.
    for (int i = 0; i + 1 < int(rows_.size()); ++i) {
        const LONG status =
            settings.SetDWORDIfChanged(LineBreakName(i).c_str(), DWORD(rows_[i]->Count()));
        if (first == ERROR_SUCCESS) first = status;
    }
    return first;
}
