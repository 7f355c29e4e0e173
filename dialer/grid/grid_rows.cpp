// How the grid's entries fall into rows: their number and height, even rows for the paint,
// fixed rows from the stored breaks, and the row-break entries of the details list.
#include <algorithm>
#include <vector>

#include "row_settings_target.h"
#include "speed_dial_grid.h"
#include "speed_dial_row.h"

namespace {

// RowCount never answers more rows than this, however narrow the panel.
constexpr int kMaxRows = 100;
// A stored "Lines" of 0 or above this counts as automatic layout.
constexpr int kMaxFixedLines = 9;
// TotalHeight's bounds. A cached height is reused only strictly between them, so -1 forces a new
// computation.
constexpr int kMinHeight = 4;
constexpr int kMaxHeight = 2000;

// The four geometry values of one row object, copied together so they can be written to other
// rows.
RowValues ValuesOf(SpeedDialRow& row) {
    return RowValues{row.Align(), row.GapX(), row.GapY(), row.IconSize()};
}

void WriteValues(SpeedDialRow& row, const RowValues& values) {
    row.SetAlign(values.align);
    row.SetIconSize(values.iconSize);
    row.SetGapX(values.gapX);
    row.SetGapY(values.gapY);
}

// Entries between row-break entries, the last group after the last break included.
std::vector<int> EntriesPerRow(const SpeedDialGrid& grid) {
    // The list starts with one group, so a list without breaks gives one count. Example: A, B,
    // break, C, break gives {2, 1, 0}.
    std::vector<int> rows(1, 0);
    for (int i = 0; i < grid.EntryCount(); ++i) {
        if (grid.EntryAt(i)->IsRowBreak()) rows.push_back(0);
        else ++rows.back();
    }
    return rows;
}

}  // namespace

int SpeedDialGrid::FixedLines() {
    const DWORD lines = Lines();
    // Lines() is a DWORD, so a stored -1 is huge and also counts as automatic.
    return lines >= 1 && lines <= kMaxFixedLines ? int(lines) : 0;
}

int SpeedDialGrid::RowCount(const RECT& rect) {
    int rows = FixedLines();
    if (rows == 0) {
        const RECT& area = IsRectEmpty(&rect) ? lastPaint_ : rect;
        SpeedDialRow first(this, 1);
        // Example: a 240-wide area with icon 40 and gap 8 gives 5 cells, so 12 entries need 3
        // rows. An area narrower than one pitch gives 0 cells, which falls back to 1.
        int cells = (area.right - area.left) / std::max(1, first.IconSize() + first.GapX());
        if (cells < 1 || cells > 1000) cells = 1;
        rows = (EntryCount() + cells - 1) / cells;
    }
    return std::clamp(rows, 1, kMaxRows);
}

int SpeedDialGrid::TotalHeight(const RECT& rect) {
    if (totalHeight_ > kMinHeight && totalHeight_ < kMaxHeight) return totalHeight_;
    const int lines = FixedLines();
    // The total is summed in 64 bits, so many tall rows cannot overflow before the clamp.
    long long total = 0;
    if (lines > 0) {
        for (int n = 1; n <= lines; ++n) {
            SpeedDialRow row(this, n);
            // Fixed rows each add their own icon size and gap; automatic rows all use row 1's
            // pitch.
            total += row.IconSize() + row.GapY();
        }
    } else {
        SpeedDialRow first(this, 1);
        total = (long long)RowCount(rect) * (first.GapY() + first.IconSize());
    }
    totalHeight_ = int(std::clamp<long long>(total, kMinHeight, kMaxHeight));
    return totalHeight_;
}

void SpeedDialGrid::BuildRows(const RECT& rect) {
    DeleteRows();
    const int n = std::max(1, RowCount(rect));
    // Rounded up. Example: 10 entries in 3 rows gives ranges (0,4), (4,4) and (8,2), the last cut
    // to the entries left.
    const int perRow = (EntryCount() + n - 1) / n;
    const bool automatic = FixedLines() == 0;
    for (int i = 0; i < n; ++i) {
        auto row = std::make_unique<SpeedDialRow>(this, i + 1);
        // Laying rows out for a paint stores nothing.
        if (automatic) row->ReadValuesOfRow(1);
        int first = i * perRow, count = perRow;
        const int rest = EntryCount() - first;
        if (first + count > EntryCount() && rest > 0) count = rest;
        row->SetRange(first, count);
        AppendRow(std::move(row));
    }
}

void SpeedDialGrid::BuildFixedRows(bool force) {
    DeleteRows();
    const int lines = FixedLines();
    if (lines < 1 && !force) return;
    const int entries = EntryCount();
    const bool oneRow = lines <= 1 || IsEmpty();
    const int n = oneRow ? 1 : lines;
    int sum = 0;
    bool defaults = false;
    for (int i = 0; i < n; ++i) {
        // An even share of the entries left; for the last row (n - i == 1) that is all of them.
        const int fallback = (entries - sum) / (n - i);
        int count = int(LineBreak(i, DWORD(fallback)));
        // A stored count that is negative or larger than what is left makes this row and every
        // later one use the even share. Example: 10 entries, 3 lines, stored 5 and 2 give rows of
        // 5, 2 and 3.
        if (defaults || count < 0 || count > entries - sum || i == n - 1) {
            count = fallback;
            defaults = true;
        }
        if (oneRow) {
            // A single row spans the whole list from entry 0, whatever was stored.
            count = entries;
            sum = 0;
        }
        auto row = std::make_unique<SpeedDialRow>(this, i + 1);
        row->SetRange(sum, count);
        AppendRow(std::move(row));
        sum += count;
    }
}

void SpeedDialGrid::InsertRowBreaks() {
    // Break entries are removed from the back, so the indexes still to visit stay valid.
    for (int i = EntryCount() - 1; i >= 0; --i)
        if (EntryAt(i)->IsRowBreak()) TakeEntry(i);
    for (int i = 0; i < EntryCount(); ++i) EntryAt(i)->SetIndex(i);
    // The rows come from the stored breaks when none are built or their number differs from the
    // layout's.
    if (rows_.empty() || RowListSize() != std::max(1, FixedLines())) BuildFixedRows(true);

    int position = 0;
    for (int i = 0; i < RowListSize(); ++i) {
        int end = std::min(position + RowAt(i)->Count(), EntryCount());
        if (i == RowListSize() - 1) end = EntryCount();
        auto rowBreak = std::make_unique<ContactEntry>(this);
        rowBreak->SetRowBreak(true);
        rowBreak->SetIndex(i);
        InsertEntry(end, std::move(rowBreak));
        // Skips the break just inserted, so the next row's range starts after it. The last row's
        // break always goes at the end of the list.
        position = end + 1;
    }
    // A snapshot that RowBreaksChanged and RowsChosenElsewhere compare against.
    laidOutRows_ = EntriesPerRow(*this);
    laidOutLines_ = Lines();
}

bool SpeedDialGrid::RowBreaksChanged() const { return EntriesPerRow(*this) != laidOutRows_; }

bool SpeedDialGrid::RowsChosenElsewhere() {
    return EntriesPerRow(*this).size() == laidOutRows_.size() && Lines() != laidOutLines_;
}

void SpeedDialGrid::RowsFromBreaks() {
    DeleteRows();
    if (FixedLines() >= 1 && !IsEmpty()) {
        int counted = 0, since = 0;
        for (int i = 0; i < EntryCount(); ++i) {
            if (!EntryAt(i)->IsRowBreak()) {
                ++counted;
                ++since;
                continue;
            }
            auto row = std::make_unique<SpeedDialRow>(this, RowListSize() + 1);
            // `counted` skips break entries, so the ranges index the list as it is once the breaks
            // leave. Entries after the last break form no row.
            row->SetRange(counted - since, since);
            AppendRow(std::move(row));
            since = 0;
        }
    }
    for (int i = EntryCount() - 1; i >= 0; --i)
        if (EntryAt(i)->IsRowBreak()) TakeEntry(i);
}

void SpeedDialGrid::SaveLineBreaks() {
    if (FixedLines() < 2 || IsEmpty()) {
        DeleteRows();
        // "LineBreak0" at -1 marks a single row without stored breaks.
        SetLineBreak(0, DWORD(-1));
        return;
    }
    // A changed "Lines" deletes the rows, so nothing more is written: the rows come back even.
    ChangeRowCount(RowListSize());
    // The last row's count is not stored: BuildFixedRows gives the last row whatever is left.
    for (int i = 0; i + 1 < RowListSize(); ++i) SetLineBreak(i, DWORD(RowAt(i)->Count()));
}

void SpeedDialGrid::ChangeRowCount(int rows) {
    if (int(Lines()) == rows) return;
    const int old = FixedLines();
    DeleteRows();
    // The height is computed again on the next TotalHeight call.
    totalHeight_ = -1;
    SetLineBreak(0, DWORD(-1));
    // Switching to or from automatic gives every settings row row 1's geometry. Adding fixed rows
    // copies the last old row into the new ones. Fewer rows writes nothing.
    if (rows == 0 || old == 0) {
        SpeedDialRow first(this, 1);
        ApplyToAllRows(ValuesOf(first));
    } else if (old < rows) {
        // Rows that have settings: 1..11.
        SpeedDialRow last(this, std::max(old, 1));
        const RowValues values = ValuesOf(last);
        for (int n = std::max(old + 1, 1); n <= std::min(rows, kDialerSettingRows); ++n) {
            SpeedDialRow row(this, n);
            WriteValues(row, values);
        }
    }
    SetLines(DWORD(rows));
}

int SpeedDialGrid::RowIndexOfEntry(int index) const {
    for (int i = 0; i < RowListSize(); ++i) {
        const SpeedDialRow* row = RowAt(i);
        // Ranges are half-open: a row (First 4, Count 3) holds entries 4 to 6.
        if (index >= row->First() && index < row->First() + row->Count()) return i;
    }
    return -1;
}

SpeedDialRow* SpeedDialGrid::RowOfEntry(int index) const { return RowAt(RowIndexOfEntry(index)); }

void SpeedDialGrid::ApplyToAllRows(const RowValues& values) {
    for (int n = 1; n <= kDialerSettingRows; ++n) {
        SpeedDialRow row(this, n);
        WriteValues(row, values);
    }
}
