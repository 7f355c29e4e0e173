/*
 * Reads "Lines" and the row counts once, keeps a copy of both, and lets commands edit the counts
 * in memory. Store then writes only values that differ from those copies. Below two lines the
 * counts hold one entry and every edit does nothing.
 */
#include "stored_rows.h"

#include <algorithm>
#include <string>

#include "launcher_view.h"
#include "settings_key.h"

namespace {

std::wstring BreakName(int row) { return L"LineBreak" + std::to_wstring(row); }

}  // namespace

StoredRows::StoredRows(SettingsKey& settings, int itemCount) : settings_(settings) {
    lines_ = std::clamp(int(settings.GetDWORD(L"Lines", 1)), 0, LauncherView::kMaxLines);
    linesRead_ = lines_;
    if (!Splits()) {
        counts_.push_back(itemCount);
    } else {
        counts_ = LauncherView::RowCounts(settings, lines_, itemCount);
    }
    countsRead_ = counts_;
}

void StoredRows::RemoveItem(int slot) {
    if (!Splits()) return;
    int first = 0;
    // Walks the rows keeping each one's first slot: counts {3,2} and slot 4 skip row 0 (slots 0-2)
    // and shrink row 1 to 1. A slot past every row changes nothing.
    for (int& count : counts_) {
        if (slot < first + count) {
            --count;
            return;
        }
        first += count;
    }
}

void StoredRows::CrossBreak(int row, bool down) {
    if (!Splits() || row < 0 || row + 1 >= int(counts_.size())) return;
    int& from = counts_[size_t(down ? row : row + 1)];
    int& to = counts_[size_t(down ? row + 1 : row)];
    // An empty row has no item to hand across.
    if (from < 1) return;
    --from;
    ++to;
}

void StoredRows::JoinAt(int row) {
    if (!Splits() || row < 0 || row + 1 >= int(counts_.size())) return;
    // Counts {3,2,4} joined at row 0 become {5,4}; lines_ may fall below 2 here, ending Splits.
    counts_[size_t(row)] += counts_[size_t(row) + 1];
    counts_.erase(counts_.begin() + row + 1);
    --lines_;
}

HRESULT StoredRows::Store(bool* wrote) {
    LONG failure = ERROR_SUCCESS;
    const auto put = [&](const std::wstring& name, DWORD value) {
        bool one = false;
        const LONG status = settings_.SetDWORDIfChanged(name.c_str(), value, &one);
        // `wrote` is only ever set, never cleared, so the caller starts it false.
        if (one) *wrote = true;
        if (status != ERROR_SUCCESS && failure == ERROR_SUCCESS) failure = status;
    };
    if (lines_ != linesRead_) put(L"Lines", DWORD(lines_));
    if (!Splits()) {
        // Fewer than two rows left: no break is kept, so that more rows come back even.
        if (linesRead_ >= 2) put(BreakName(0), DWORD(-1));
        return HRESULT_FROM_WIN32(failure);
    }
    // The last row has no break: it takes whatever items remain.
    for (size_t i = 0; i + 1 < counts_.size(); ++i)
        if (i >= countsRead_.size() || counts_[i] != countsRead_[i])
            put(BreakName(int(i)), DWORD(counts_[i]));
    return HRESULT_FROM_WIN32(failure);
}
