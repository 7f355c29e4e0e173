#include "speed_dial_grid.h"

#include "number_menu.h"
#include "speed_dial_row.h"

SpeedDialGrid::SpeedDialGrid() : numberMenu_(std::make_unique<CWndMultiCall>()) {}

// Entries and rows go before the settings (the contact store, the fonts); the number menu's
// window and the USSD sender's radio handle with them.
SpeedDialGrid::~SpeedDialGrid() {
    rows_.clear();
    entries_.clear();
    numberMenu_.reset();
    ussd_.Shutdown();
}

void SpeedDialGrid::AppendEntry(std::unique_ptr<ContactEntry> entry) {
    if (entry) entries_.push_back(std::move(entry));
}

void SpeedDialGrid::AppendRow(std::unique_ptr<SpeedDialRow> row) {
    if (row) rows_.push_back(std::move(row));
}
