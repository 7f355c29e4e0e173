#pragma once
// The launcher's icon rows as they are stored now ("Lines" and "LineBreak%d" over the stored
// item count), for a command of the details dialog to change and store: only the values the
// command changes are written, onto whatever another program stored before it.
#include <windows.h>

#include <vector>

class SettingsKey;

class StoredRows {
public:
    // Reads the rows over `itemCount` items as the view builds them: with "Lines" 2 or more one
    // count per row, a stored break that does not fit and every later one giving even shares.
    StoredRows(SettingsKey& settings, int itemCount);

    int Lines() const { return lines_; }
    // Items per row; one row of every item with "Lines" below 2.
    const std::vector<int>& Counts() const { return counts_; }

    // The row that holds item `slot` loses it.
    void RemoveItem(int slot);
    // The item beside the break below row `row` crosses it: downwards into row + 1, or up
    // from row + 1 into `row`.
    void CrossBreak(int row, bool down);
    // The break below row `row` goes: that row and the next become one.
    void JoinAt(int row);

    // Writes "Lines" and the breaks that differ from what was read ("LineBreak0" -1 once fewer
    // than two rows are left); `wrote` is set when anything was written. S_OK, or the first
    // failed write.
    HRESULT Store(bool* wrote);

private:
    bool Splits() const { return lines_ >= 2; }

    SettingsKey& settings_;
    int lines_;
    int linesRead_;
    std::vector<int> counts_;
    std::vector<int> countsRead_;
};
