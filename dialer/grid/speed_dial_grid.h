#pragma once
// The speed dialer's model: the ordered list of contact entries, the rows that show them, the
// current entry, and what the entries and rows share: the settings and services of
// DialerSettings, the USSD sender, the number menu, the panel's window and its colours.
//
// The grid owns its entries, rows and number menu. Its operations are defined by the modules
// whose Parts give them: PlaceCall in calls/, ActivateCurrent and ShowNumberMenu in menu/,
// IsAnimating in rows/; construction and the lists here.
#include <windows.h>

#include <memory>
#include <vector>

#include "contact_entry.h"
#include "dialer_settings.h"
#include "ussd_sender.h"

class CWndMultiCall;
class SpeedDialRow;

class SpeedDialGrid : public DialerSettings {
public:
    SpeedDialGrid();
    ~SpeedDialGrid() override;

    // Entries in list order.
    int EntryCount() const { return int(entries_.size()); }
    // The entry at `index`, or null outside the list.
    ContactEntry* EntryAt(int index) const {
        return index >= 0 && index < EntryCount() ? entries_[size_t(index)].get() : nullptr;
    }
    void AppendEntry(std::unique_ptr<ContactEntry> entry);
    // The entry that has the selection; SetCurrent ignores an index outside the list.
    int GetCurrent() const { return current_; }
    void SetCurrent(int index) {
        if (index >= 0 && index < EntryCount()) current_ = index;
    }
    // No entry, or one entry without contact (the "Options" cell).
    bool IsEmpty() const {
        return entries_.empty() || (entries_.size() == 1 && entries_[0]->GetContactId() == 0);
    }

    // Rows from the top.
    int RowListSize() const { return int(rows_.size()); }
    SpeedDialRow* RowAt(int index) const {
        return index >= 0 && index < RowListSize() ? rows_[size_t(index)].get() : nullptr;
    }
    void AppendRow(std::unique_ptr<SpeedDialRow> row);
    // Some row needs frequent repaints (rows/).
    bool IsAnimating();

    // The panel's highlight colour, set before each paint, and the second text colour.
    COLORREF HighlightColour() const { return highlight_; }
    void SetHighlightColour(COLORREF colour) { highlight_ = colour; }
    COLORREF SecondTextColour() const { return secondText_; }
    void SetSecondTextColour(COLORREF colour) { secondText_ = colour; }

    // The panel's own window (the Today item's, or one an opener gave), null on the home
    // screen: the number menu's parent and the long press's capture and drawing.
    HWND OwnWindow() const { return ownWindow_; }
    void SetOwnWindow(HWND window) { ownWindow_ = window; }

    // A row's request for the panel's 10 ms timer (a press, a page scroll); the panel takes it.
    void RequestFastTimer() { fastTimerRequested_ = true; }
    bool TakeFastTimerRequest() {
        const bool requested = fastTimerRequested_;
        fastTimerRequested_ = false;
        return requested;
    }

    // The tap-again action of the current entry, or Callrun when the grid is empty (menu/).
    void ActivateCurrent();
    // A call to `number`, or a USSD request for a service code (failures of which are shown);
    // 1 when placed or handed over, 0 otherwise (calls/).
    int PlaceCall(const wchar_t* number);
    // Opens the number menu beside `entry`'s cell, in the own window (menu/); 1 when it opened.
    int ShowNumberMenu(ContactEntry* entry);
    CWndMultiCall& NumberMenu() { return *numberMenu_; }
    UssdSender& Ussd() { return ussd_; }

private:
    UssdSender ussd_;
    std::unique_ptr<CWndMultiCall> numberMenu_;
    std::vector<std::unique_ptr<ContactEntry>> entries_;
    std::vector<std::unique_ptr<SpeedDialRow>> rows_;
    int current_ = 0;
    COLORREF highlight_ = 0xFFFFFF;
    COLORREF secondText_ = 0xFFFFFF;
    HWND ownWindow_ = nullptr;
    bool fastTimerRequested_ = false;
};
