#pragma once
// One horizontal row of contact cells of the speed dialer. The grid splits its entries into
// rows, gives each its rectangle and passes it stylus, key, timer and paint events. The row
// keeps its own settings (cell size, alignment, gaps, with row 1 as their fallback), lays its
// cells out, pages through entries that do not fit (smooth scroll, swipe, optional arrows),
// tells a tap from a second tap and a long press, and paints the cells, the hint beside the
// selected one, the long press's dots and, for an empty grid, the invitation to add a contact.
//
// A row covers the grid's entries [First(), First() + Count()); it owns none of them, only its
// two arrow cells, its off-screen copy and its hint's text while the hint shows.
#include <windows.h>

#include "alpha_text.h"
#include "contact_entry.h"
#include "owners/raii.h"
#include "row_settings_target.h"
#include "settings_key.h"

class SpeedDialGrid;

// Values of OnInput's message besides the stylus's WM_MOUSEMOVE (512), WM_LBUTTONDOWN (513),
// WM_LBUTTONUP (514) and WM_KEYDOWN (256).
constexpr UINT kSelectNearest = 515;  // select the cell nearest to x (the grid's up and down)
constexpr UINT kOutsideRow = 771;     // the point lies in another row

// Align values.
enum RowAlign : int { kAlignByWidth = 0, kAlignMiddle, kAlignLeft, kAlignRight, kAlignCyclic };

// Rows whose geometry the dialer keeps ("row1-..." to "row11-...").
constexpr int kDialerSettingRows = 11;

// Defaults of a row's values when neither the row's nor row 1's is valid.
int DefaultRowGap(int pixelsPerInch);          // (ppi + 12) * 4 / 96
int DefaultRowIconSize(int smallerScreenSide);  // 32 below 221, 48 below 321, else 96
// A horizontal move of more than this many pixels pages the row (at least 16).
int SwipeThreshold(int pixelsPerInch);

class SpeedDialRow : public RowSettingsTarget {
public:
    // `rowNumber` is 1-based, as in the value names. The grid may be null (a row made only to
    // read or write its values).
    SpeedDialRow(SpeedDialGrid* grid, int rowNumber);
    ~SpeedDialRow() override;
    SpeedDialRow(const SpeedDialRow&) = delete;
    SpeedDialRow& operator=(const SpeedDialRow&) = delete;

    // The grid's entries this row covers, set when the grid lays its rows out.
    int First() const { return first_; }
    int Count() const { return count_; }
    void SetRange(int first, int count) {
        first_ = first;
        count_ = count;
    }

    const RECT& GetRowRect() const { return rowRect_; }
    void ReleaseOffscreen();

    // Settings (RowSettingsTarget): a value outside its range falls back to row 1's; when that
    // is invalid too, the default is written to both. Each is read once and kept until a row
    // of the same grid writes a value (the grid makes its rows anew when it reloads); setters
    // write this row's value.
    bool CanStore() override { return true; }
    int Align() override;
    int IconSize() override;
    int GapX() override;
    int GapY() override;
    void SetAlign(int value) override;
    void SetIconSize(int value) override;
    void SetGapX(int value) override;
    void SetGapY(int value) override;
    void CopyToAllRows(const RowValues& values) override;
    LONG RaiseChangeCounter() override;
    // The row reads its values as row `rowNumber` (automatic rows all look like row 1), with
    // nothing stored for it; its setters still write its own.
    void ReadValuesOfRow(int rowNumber) {
        valuesRow_ = rowNumber;
        for (int& value : values_) value = -1;
    }

    // Whole pages (cyclic rows: one slot per entry); a slot shows entry First() + slot when
    // that is inside the row.
    int SlotCount();
    ContactEntry* CellEntry(int slot);
    int PerPage() const { return perPage_; }
    int PageStart() const { return pageStart_; }
    bool IsPaged() const { return paged_ != 0; }
    int ScrollOffset() const { return scrollOffset_; }
    int LastTapped() const { return lastTapped_; }
    int HoldCounter() const { return holdCounter_; }

    void PageForward();
    void PageBack();
    bool IsPagingForward();
    bool IsPagingBack();
    // Nonzero while the row needs frequent repaints (hint, paging, a growing cell, a tap state).
    int IsAnimating();

    // `focused`: the panel has the selection.
    void Paint(HDC dc, int left, int top, int right, int bottom, bool focused);
    // Copies its cached picture while another row animates and it does not; else paints.
    void PaintBuffered(HDC dc, int left, int top, int right, int bottom, bool focused);
    // 0 handled, 1 nothing to do (see the message values above).
    int OnInput(int x, int y, UINT message);
    // The grid's timer tick: 0 while a long press is watched, else 1.
    int AnimateStep();
    void FireHold();
    // Left and right keys: 0 when the selection moved, 1 when it did not.
    int SelectPrevious();
    int SelectNext();

private:
    int ReadValue(int which);
    void WriteValue(int which, int value);
    int Value(int which);
    // The grid's current entry, when it lies in this row; its cell index through `cell`.
    ContactEntry* CurrentInRow(int* cell = nullptr) const;
    void StopHold();
    void PaintHintOf(HDC dc, ContactEntry& current, const RECT& hintRect);

    raii::UniqueMemDC cacheDc_;
    raii::UniqueBitmap cacheBitmap_;
    HGDIOBJ cacheOld_ = nullptr;
    int swiped_ = 0;
    int stylusDown_ = 0;
    int swallowUp_ = 0;
    int holdCounter_ = 0;
    // The hint's text while it shows, so a frame of its fade only blends it.
    AlphaTextCache hintText_;
    int first_ = 0;
    int count_ = 0;
    int hintShown_ = 0;
    ContactEntry leftArrow_;
    ContactEntry rightArrow_;
    int pageStart_ = 0;
    int lastTapped_ = -1;
    RECT rowRect_ = {};
    int paged_ = 0;
    int targetForward_ = -1;
    int targetBack_ = -1;
    int anchorX_ = -1;
    int anchorY_ = -1;
    int scrollStep_ = 1;
    int scrollOffset_ = 0;
    int perPage_ = 1;
    SpeedDialGrid* grid_;
    int rowNumber_;
    int valuesRow_;
    SettingsKey key_;
    // The four values as read (gaps, alignment, icon size); -1 until then. They hold while
    // the grid's RowValuesVersion is the one they were read at.
    int values_[4] = {-1, -1, -1, -1};
    unsigned valuesVersion_ = 0;
};
