// A row's construction, its slots and paging, and whether it animates.
#include "speed_dial_row.h"

#include <algorithm>

#include "speed_dial_grid.h"

SpeedDialRow::SpeedDialRow(SpeedDialGrid* grid, int rowNumber)
    : leftArrow_(grid),
      rightArrow_(grid),
      grid_(grid),
      rowNumber_(rowNumber),
      valuesRow_(rowNumber),
      key_(L"Dialer", L"Movarin"), valuesVersion_(grid ? grid->RowValuesVersion() : 0) {}

SpeedDialRow::~SpeedDialRow() { ReleaseOffscreen(); }

void SpeedDialRow::ReleaseOffscreen() {
    // The cache DC's original bitmap is put back before the DC and bitmap are freed, so the bitmap
    // is not still selected when deleted.
    if (cacheDc_ && cacheOld_) SelectObject(cacheDc_.get(), cacheOld_);
    cacheOld_ = nullptr;
    cacheDc_.reset();
    cacheBitmap_.reset();
}

int SpeedDialRow::SlotCount() {
    if (Align() == kAlignCyclic) return count_;
    // The count is rounded up to whole pages: 6 entries with 4 per page give 8 slots. Slots 6 and
    // 7 have no entry, and CellEntry returns null for them.
    return perPage_ * ((count_ + perPage_ - 1) / perPage_);
}

ContactEntry* SpeedDialRow::CellEntry(int slot) {
    const int slots = SlotCount();
    if (!grid_ || slots <= 0) return nullptr;
    // The slot wraps by one slot count either way: -1 becomes the last slot.
    if (slot < 0) slot += slots;
    else if (slot >= slots) slot -= slots;
    if (slot < 0 || slot >= count_) return nullptr;
    return grid_->EntryAt(first_ + slot);
}

void SpeedDialRow::PageForward() {
    // With page start 4, 4 per page and 8 slots, the target is 8, which wraps to 0. The selection
    // moves to the target entry, clamped into the row.
    targetForward_ = pageStart_ + perPage_;
    if (targetForward_ >= SlotCount()) targetForward_ = 0;
    if (!grid_) return;
    grid_->RequestFastTimer();
    grid_->SetCurrent(first_ + std::max(0, std::min(targetForward_, count_ - 1)));
}

void SpeedDialRow::PageBack() {
    targetBack_ = pageStart_ - perPage_;
    // Going back from page start 0 targets the last page: 8 slots minus 4 gives 4.
    if (targetBack_ < 0) targetBack_ = SlotCount() - perPage_;
    if (!grid_) return;
    grid_->RequestFastTimer();
    grid_->SetCurrent(first_ + std::max(0, std::min(targetBack_, count_ - 1)));
}

// Paging lasts while the target is a valid slot other than the page start. Paint ends it by
// stepping pageStart_ onto the target.
bool SpeedDialRow::IsPagingForward() {
    const int slots = SlotCount();
    return targetForward_ >= 0 && targetForward_ < slots && targetForward_ != pageStart_ &&
           pageStart_ >= 0 && pageStart_ < slots;
}

bool SpeedDialRow::IsPagingBack() {
    const int slots = SlotCount();
    return targetBack_ >= 0 && targetBack_ < slots && targetBack_ != pageStart_ &&
           pageStart_ >= 0 && pageStart_ < slots;
}

int SpeedDialRow::IsAnimating() {
    // During a watched long press the row reports no animation, and AnimateStep paints the dots
    // itself.
    if (holdCounter_) return 0;
    if (hintShown_) return 1;
    if (paged_ && (IsPagingForward() || IsPagingBack())) return 1;
    if (!grid_) return 0;
    for (int i = 0; i < count_; ++i) {
        ContactEntry* entry = grid_->EntryAt(first_ + i);
        if (entry && (entry->IsGrowing() || entry->GetTapState() != kTapNone)) return 1;
    }
    return 0;
}

ContactEntry* SpeedDialRow::CurrentInRow(int* cell) const {
    if (!grid_) return nullptr;
    const int current = grid_->GetCurrent();
    if (current < first_ || current >= first_ + count_) return nullptr;
    if (cell) *cell = current - first_;
    return grid_->EntryAt(current);
}

// PaintBuffered checks this to decide whether still rows should paint from their cached copies.
bool SpeedDialGrid::IsAnimating() {
    for (const auto& row : rows_)
        if (row->IsAnimating()) return true;
    return false;
}
