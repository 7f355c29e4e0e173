// Painting a row: layout by alignment, the page scroll, the cells, the invitation of an empty
// grid, the arrows and the hint bubble; and the cached copy used while another row animates.
#include <algorithm>

#include "dialer_strings.h"
#include "gdi_primitives.h"
#include "speed_dial_grid.h"
#include "speed_dial_row.h"

// Each call while paging moves the scroll by one step, so repeated repaints make the animation. It
// also records which cells are shown and where the arrows lie, and OnInput hit-tests against
// those.
void SpeedDialRow::Paint(HDC dc, int left, int top, int right, int bottom, bool focused) {
    rowRect_ = {left, top, right, bottom};
    hintShown_ = 0;
    if (!dc || IsRectEmpty(&rowRect_) || !grid_) return;

    const int width = right - left;
    // The icon is at least 8 pixels, and the gap is at most half the row's width.
    const int icon = std::max(IconSize(), 8);
    const int gap = std::min(GapX(), width / 2);
    // A width of 240, icon 48 and gap 4 give 240 / 52 = 4 cells per page; with 6 entries the row
    // is paged.
    perPage_ = std::max(1, width / (gap + icon));
    paged_ = perPage_ < count_ ? 1 : 0;
    const int n = std::min(perPage_, count_);

    // The first cell's left edge is left + x0 + g; cells follow every icon + g pixels.
    double x0 = 0.0, g = gap;
    if (grid_->IsEmpty() || n < 1) {
        g = 0.0;
    } else {
        switch (Align()) {
        // With width 240, n 4, gap 4 and icon 48: x0 = (240 - 12 - 192) / 2 - 4 = 14. The first
        // cell starts at left + 18 and the last ends at 222, leaving 18 on the right.
        case kAlignMiddle: x0 = (width - (n - 1) * gap - n * icon) / 2.0 - gap; break;
        // x0 = -gap cancels the g added to x, so the first cell touches the left edge.
        case kAlignLeft: x0 = -gap; break;
        case kAlignRight: x0 = double(width - (n - 1) * gap - n * icon) - gap; break;
        case kAlignByWidth:
        case kAlignCyclic:
        default:
            // Centred in n equal slots.
            g = double(width) / n - icon;
            if (g < 0 || g > width) g = 0.0;
            x0 = -g / 2;
            break;
        }
    }

    bool paging = false;
    if (paged_) {
        // An icon of 48 scrolls 13 pixels per paint.
        scrollStep_ = icon / 4 + 1;
        const int slots = SlotCount();
        if (IsPagingForward()) {
            targetBack_ = -1;
            if (scrollOffset_ < 0) scrollOffset_ = 0;
            scrollOffset_ += scrollStep_;
            // After one full cell pitch the offset resets and the page start moves by one slot,
            // wrapping at SlotCount. IsPagingForward turns false once pageStart_ reaches the
            // target, which ends the scroll.
            if (scrollOffset_ >= icon + g) {
                scrollOffset_ = 0;
                if (++pageStart_ >= slots) pageStart_ = 0;
            }
            lastTapped_ = -1;
            paging = IsPagingForward();
        } else if (IsPagingBack()) {
            targetForward_ = -1;
            if (scrollOffset_ > 0) scrollOffset_ = 0;
            scrollOffset_ -= scrollStep_;
            if (scrollOffset_ <= -(icon + g)) {
                scrollOffset_ = 0;
                if (--pageStart_ < 0) pageStart_ = slots - 1;
            }
            lastTapped_ = -1;
            paging = IsPagingBack();
        } else {
            scrollOffset_ = 0;
            scrollStep_ = 1;
            targetBack_ = -1;
            // When idle, a page start left off a page boundary returns to the first page.
            if (pageStart_ % perPage_ != 0) pageStart_ = 0;
        }
    } else {
        targetForward_ = targetBack_ = -1;
        scrollOffset_ = 0;
        scrollStep_ = 1;
        pageStart_ = 0;
    }

    // Every cell is first marked hidden, so cells this pass does not draw read as hidden to hit
    // tests and key moves.
    for (int i = 0; i < count_; ++i)
        if (ContactEntry* entry = grid_->EntryAt(first_ + i)) entry->SetShown(0);

    // The slots of the page, one more at the end while scrolling forward, one more at the start
    // while scrolling back.
    double x = left - scrollOffset_ + x0 + g;
    // While scrolling forward one extra slot is drawn at the end. While scrolling back the first
    // slot is one earlier, and x moves one pitch to the left.
    int start = pageStart_, slots = perPage_;
    if (scrollOffset_ > 0) {
        ++slots;
    } else if (scrollOffset_ < 0) {
        --start;
        ++slots;
        x -= icon + g;
    }
    const int slotCount = SlotCount();
    // The double modulo keeps a negative start in range: start -1 with 6 slots gives 5.
    const int firstDrawn = slotCount > 0 ? (start % slotCount + slotCount) % slotCount : 0;
    const COLORREF highlight = grid_->HighlightColour();
    const bool noSelectionFill = grid_->FillSelection() == 0;
    ContactEntry* current = nullptr;
    RECT hint = {};
    for (int i = 0; i < slots; ++i) {
        const int slot = slotCount > 0 ? ((start + i) % slotCount + slotCount) % slotCount : 0;
        if (ContactEntry* entry = CellEntry(slot)) {
            // A cyclic row that wrapped around to its first drawn cell.
            if (i > 0 && slot == firstDrawn) break;
            // 1 marks a cell fully inside the row and 2 one cut by an edge; both count as shown.
            entry->SetShown(left <= x && x + icon <= right ? 1 : 2);
            const int cellLeft = int(x);
            const RECT cell = {cellLeft, top, cellLeft + icon, top + icon};
            const bool isCurrent = grid_->GetCurrent() == first_ + slot;
            entry->PaintAnimated(dc, cell.left, cell.top, cell.right, cell.bottom,
                                 focused && isCurrent && !paging, highlight, noSelectionFill);
            if (isCurrent) {
                current = entry;
                // The hint goes on the side with more room: a cell left of the row's centre gets
                // the space from its right edge to the row's right edge.
                if ((cell.left + cell.right) / 2 < (left + right) / 2)
                    hint = {cell.right, top, right, cell.bottom};
                else
                    hint = {left, top, cell.left, cell.bottom};
            }
        }
        x += icon + g;
        // Drawing stops once the next cell would begin past the right edge.
        if (int(x) > right) break;
    }

    if (grid_->IsEmpty()) {
        // With no entries and the focus, the whole row is filled with the highlight. With one
        // entry, the text starts right of its cell.
        if (focused && count_ == 0) FillSolidRect(dc, rowRect_, highlight);
        RECT area = rowRect_;
        ContactEntry* only = count_ == 1 ? grid_->EntryAt(first_) : nullptr;
        if (only) area.left = only->GetRect().right;
        const std::wstring invitation = grid_->Text(kStrClickToAddContact);
        const int oldMode = SetBkMode(dc, TRANSPARENT);
        const COLORREF oldColour = SetTextColor(dc, grid_->SecondTextColour());
        HGDIOBJ oldFont = SelectObject(dc, grid_->GetTextFont(dc));
        DrawTextW(dc, invitation.c_str(), -1, &area, DT_CENTER | DT_WORDBREAK);
        // The font, text colour and background mode are restored so later painting on this DC is
        // unaffected.
        SelectObject(dc, oldFont);
        SetTextColor(dc, oldColour);
        SetBkMode(dc, oldMode);
    }

    if (paged_ && grid_->Arrow() && !paging) {
        // Setting the arrows' rectangles here is what OnInput's arrow hit tests use. They are
        // neither placed nor painted while scrolling.
        leftArrow_.SetRect({left, top, left + icon / 4, top + icon / 2});
        leftArrow_.PaintBitmapFile(dc, left, top, left + icon / 4, top + icon / 2, L"Left16.bmp");
        rightArrow_.SetRect({right - icon / 4, top, right, top + icon / 2});
        rightArrow_.PaintBitmapFile(dc, right - icon / 4, top, right, top + icon / 2,
                                    L"Right16.bmp");
    }

    // Without a current cell in this row, room for a hint, or a still row, no first tap is kept
    // waiting.
    if (!current || IsRectEmpty(&hint) || paging) {
        lastTapped_ = -1;
        return;
    }
    const int state = current->GetTapState();
    // The hint shows while the cell's tap state is fresh or fading, or during a long press with
    // the stylus down. Once the tap state is back to none, the wait for a second tap ends.
    if (state == kTapFresh || state == kTapFading || (holdCounter_ && stylusDown_)) {
        PaintHintOf(dc, *current, hint);
    } else if (lastTapped_ >= 0 && state == kTapNone) {
        lastTapped_ = -1;
    }
}

void SpeedDialRow::PaintHintOf(HDC dc, ContactEntry& current, const RECT& hintRect) {
    std::wstring text = current.GetDisplayText();
    // The hint text is added to the display text only while a first tap waits or the stylus is
    // down.
    if (lastTapped_ >= 0 || stylusDown_) {
        if (!text.empty()) text += L" ";
        text += current.GetHintText();
    }
    if (current.GetTapState() == kTapFading && current.FadeStep(192) >= 192) {
        // The hint's last frame.
        current.ClearFade();
        lastTapped_ = -1;
    }
    if (grid_->ToolTip()) {
        const double fade = current.Fade();
        BYTE alpha = fade > 255 ? 255 : BYTE(255 - fade);
        // During a long press the hint is painted fully opaque, whatever the fade.
        if (holdCounter_ && stylusDown_) alpha = 255;
        // The first call is given `measured` to fill. The bubble is then moved against the cell at
        // that width and painted again.
        RECT measured = hintRect;
        current.PaintHint(dc, hintRect.left, hintRect.top, hintRect.right, hintRect.bottom, alpha,
                          &measured, text);
        const int width = measured.right - measured.left;
        const RECT& cell = current.GetRect();
        // The bubble touches the cell on the side it lies.
        if (hintRect.right <= cell.left) {
            measured.right = cell.left;
            measured.left = cell.left - width;
        } else {
            measured.left = cell.right;
            measured.right = cell.right + width;
        }
        current.PaintHint(dc, measured.left, measured.top, measured.right, measured.bottom, alpha,
                          nullptr, text);
    }
    // hintShown_ makes IsAnimating report 1, so the row keeps getting repaints while the hint
    // shows.
    hintShown_ = 1;
}

void SpeedDialRow::PaintBuffered(HDC dc, int left, int top, int right, int bottom, bool focused) {
    const int width = right - left, height = bottom - top;
    // The cached picture is used only while this row is still and another row animates. In every
    // other case the cache is dropped and the row paints directly.
    if (!IsAnimating() && grid_ && grid_->IsAnimating()) {
        if (!cacheDc_ && width >= 2 && height >= 2) {
            cacheDc_.reset(CreateCompatibleDC(dc));
            cacheBitmap_.reset(CreateCompatibleBitmap(dc, width, height));
            if (cacheDc_ && cacheBitmap_) {
                cacheOld_ = SelectObject(cacheDc_.get(), cacheBitmap_.get());
                // The screen behind the row is copied in first, so the transparent text and cells
                // blend over the real background.
                BitBlt(cacheDc_.get(), 0, 0, width, height, dc, left, top, SRCCOPY);
                Paint(cacheDc_.get(), 0, 0, width, height, focused);
                // Hit tests work in panel coordinates.
                rowRect_ = {left, top, right, bottom};
                for (ContactEntry* arrow : {&leftArrow_, &rightArrow_}) {
                    RECT moved = arrow->GetRect();
                    OffsetRect(&moved, left, top);
                    arrow->SetRect(moved);
                }
                for (int i = 0; i < count_; ++i) {
                    ContactEntry* entry = grid_->EntryAt(first_ + i);
                    if (!entry || !entry->Shown()) continue;
                    RECT moved = entry->GetRect();
                    OffsetRect(&moved, left, top);
                    entry->SetRect(moved);
                }
            } else {
                // A partial creation is freed, so the next call tries again.
                ReleaseOffscreen();
            }
        }
        if (cacheDc_) BitBlt(dc, left, top, width, height, cacheDc_.get(), 0, 0, SRCCOPY);
    } else {
        ReleaseOffscreen();
        Paint(dc, left, top, right, bottom, focused);
    }
    // The hold dots change each tick, so they are painted straight onto the DC, over the cached
    // copy too.
    if (holdCounter_)
        if (ContactEntry* current = CurrentInRow()) current->PaintHoldDots(dc, holdCounter_);
}
