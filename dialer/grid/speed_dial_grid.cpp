/*
 * Keeps the grid's entry and row lists: index-checked insert, take and swap, and the current
 * entry. Rows deleted while a DialogScope is held go to retiredRows_ rather than being freed, and
 * the last scope to end frees them with retiredEntries_. The destructor and ClearEntries close the
 * number menu before the entries it may show are dropped.
 */
#include "speed_dial_grid.h"

#include <utility>

#include "number_menu.h"
#include "speed_dial_row.h"

// The number menu exists from construction on, so NumberMenu() and the Close calls below always
// have an object until the destructor resets it.
SpeedDialGrid::SpeedDialGrid() : numberMenu_(std::make_unique<CWndMultiCall>()) {}

// Entries and rows go before the settings (the contact store, the fonts); the number menu's
// window and the USSD sender's radio handle with them.
SpeedDialGrid::~SpeedDialGrid() {
    numberMenu_->Close();
    rows_.clear();
    retiredRows_.clear();
    entries_.clear();
    retiredEntries_.clear();
    numberMenu_.reset();
    ussd_.Shutdown();
}

void SpeedDialGrid::AppendEntry(std::unique_ptr<ContactEntry> entry) {
    if (entry) entries_.push_back(std::move(entry));
}

void SpeedDialGrid::InsertEntry(int index, std::unique_ptr<ContactEntry> entry) {
    if (!entry) return;
    // Any index outside the list, negative ones too, appends instead of inserting.
    if (index < 0 || index >= EntryCount()) entries_.push_back(std::move(entry));
    else entries_.insert(entries_.begin() + index, std::move(entry));
}

std::unique_ptr<ContactEntry> SpeedDialGrid::TakeEntry(int index) {
    if (index < 0 || index >= EntryCount()) return nullptr;
    // The entry is moved out before the erase, so the caller ends up owning it.
    std::unique_ptr<ContactEntry> taken = std::move(entries_[size_t(index)]);
    entries_.erase(entries_.begin() + index);
    return taken;
}

void SpeedDialGrid::SwapEntries(int a, int b) {
    if (a < 0 || b < 0 || a >= EntryCount() || b >= EntryCount()) return;
    std::swap(entries_[size_t(a)], entries_[size_t(b)]);
}

void SpeedDialGrid::ClampCurrent() {
    // Example: with 3 entries a current of 5 becomes 2. An empty list leaves -1, from EntryCount()
    // - 1.
    if (!entries_.empty() && current_ < 0) current_ = 0;
    if (current_ >= EntryCount()) current_ = EntryCount() - 1;
}

void SpeedDialGrid::AppendRow(std::unique_ptr<SpeedDialRow> row) {
    if (row) rows_.push_back(std::move(row));
}

void SpeedDialGrid::DeleteRows() {
    // The moves leave null pointers in rows_, which the clear below then drops.
    if (DialogOpen())
        for (auto& row : rows_) retiredRows_.push_back(std::move(row));
    rows_.clear();
}

SpeedDialGrid::DialogScope::~DialogScope() {
    // Only the outermost scope frees the retired rows and entries; nested scopes keep them alive.
    if (--grid_.openDialogs_ == 0) {
        grid_.retiredRows_.clear();
        grid_.retiredEntries_.clear();
    }
}

void SpeedDialGrid::ClearEntries() {
    // The number menu shows one of the entries: it goes first.
    numberMenu_->Close();
    DeleteRows();
    entries_.clear();
    // Entries retired earlier survive while any dialog may still hold one.
    if (!DialogOpen()) retiredEntries_.clear();
    current_ = 0;
}
