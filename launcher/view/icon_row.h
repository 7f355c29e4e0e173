#pragma once
// One horizontal run of the view's items, [first, first + count) of its item list: the row's
// settings, its scroll offset and the physics that brings it to rest, its cached picture of the
// items in view, the hit test with the tap-again rule, and the painting of the selected item's
// pulse and bubble.
// Rows are made and deleted by the view only, and used on its thread only.
#include <windows.h>

#include <optional>
#include <string>

#include "icon_row_settings.h"
#include "owners/raii.h"

class LauncherView;
struct ViewEntry;

// Messages of the hit test and the touch input.
constexpr int kMouseMove = 512;
constexpr int kMouseDown = 513;
constexpr int kMouseUp = 514;
constexpr int kPickNearest = 515;
constexpr int kKeyMessage = 256;

class IconRow {
public:
    IconRow(LauncherView* view, int rowNumber);
    ~IconRow();
    IconRow(const IconRow&) = delete;
    IconRow& operator=(const IconRow&) = delete;

    int First() const { return first_; }
    int Count() const { return count_; }
    void SetRange(int first, int count) {
        first_ = first;
        count_ = count;
    }

    // The row's settings, read once per row object (a changed setting raises "cfgid", and the
    // view's reload makes new rows); the setters write the row's own value at once.
    int GapX();
    int GapY();
    int Align();
    // The stored size, drawn no larger than the screen's shorter side.
    int IconSize();
    void SetGapX(int value);
    void SetGapY(int value);
    void SetAlign(int value);
    void SetIconSize(int value);

    // icon size + gap X, and that plus the extra spacing.
    int Slot();
    double Pitch();
    // icon size + gap Y.
    int Height();
    int ContentWidth();

    // The item's screen rectangle from the current offset; all -1 outside the row.
    RECT ItemRect(int position);
    // The view's entry at first + position; a negative position counts from the end, one past
    // the end wraps once; null outside.
    ViewEntry* ItemAt(int position);

    // Hit test of a touch message; 1 when the point is not in the row (unless 515), else 0.
    int OnMouse(int x, int y, int message);
    // 0 when the selection moved; 1 at the row's end on Smartphone, or without items.
    int SelectNextInRow();
    int SelectPreviousInRow();

    // One step of scroll physics; 1 when the offset changed.
    int Physics();
    // One step towards showing the key-selected item; 1 when it acted.
    int KeepSelectionVisible();
    // Whether that item is not wholly in view yet, so the next step will act.
    bool SelectionScrollPending();
    // Fade of the tap-again rule: 512 pressed, 255 down to 1 over 2000 ms, 0 none.
    int TapFade();
    void ArmTap();

    // 1 when a status item's value changed since its last check (the bitmap is dropped).
    int CheckIndicators();

    void Paint(HDC dc, int left, int top, int right, int bottom, int selected, HWND desktopWindow);
    void DropBitmap();

    int Offset() const { return offset_; }
    void SetOffset(int offset) { offset_ = offset; }
    // A touch moves the row: the old offset becomes the previous one.
    void ShiftBy(int delta) {
        previousOffset_ = offset_;
        offset_ += delta;
    }
    const RECT& RowRect() const { return rowRect_; }
    void SetRowRect(const RECT& rect) { rowRect_ = rect; }
    bool Animating() const { return animating_; }
    // The item's own title, with its value for the kinds that show one.
    std::wstring ItemLabel(ViewEntry& entry);

private:
    int Setting(std::optional<int> IconRow::*cache, int (IconRowSettings::*read)());
    int RowWidth() const { return rowRect_.right - rowRect_.left; }
    int SelectionInRow() const;
    // The row's picture of the items in view and a row's width on either side, the next
    // animation steps' share; made again when the offset leaves it.
    bool BuildBitmap(HDC dc, int selected);
    // Whether the content from `from` to `to` lies within the picture.
    bool PictureHolds(int from, int to) const {
        return rowBitmap_ && from >= pictureLeft_ && to <= pictureRight_;
    }
    // "Click here to add shortcut" from x = `left` of the content to its right end.
    void DrawHint(HDC dc, int selected, int left);
    void PaintSelection(HDC dc, ViewEntry& entry);
    void DrawBubble(HDC dc, ViewEntry& entry, const RECT& item, int alpha);

    HGDIOBJ replacedBitmap_ = nullptr;
    raii::UniqueBitmap rowBitmap_;
    raii::UniqueMemDC memoryDc_;
    int first_ = 0;
    int count_ = 0;
    bool animating_ = false;
    DWORD tapTick_ = 0;
    LauncherView* view_;
    int selectedPosition_ = -1;
    int rowNumber_;
    int offset_ = 0;
    int previousOffset_ = 0;
    RECT contentRect_ = {0, 0, 0, 0};
    // The span of the content the picture holds, on item boundaries.
    int pictureLeft_ = 0;
    int pictureRight_ = 0;
    RECT rowRect_ = {0, 0, 0, 0};
    double extraSpacing_ = 0.0;

    std::optional<int> gapX_, gapY_, align_, iconSize_;
};
