// How an entry draws its cell: frame and fill, the photo kept to its aspect, fitted or cut to a
// square, a figure bitmap or the logo, or its name in a colour; and the grow of a selected
// cell. Every selection into the caller's context is undone before returning.
#include <cwchar>

#include "cell_pictures.h"
#include "cell_rectangles.h"
#include "colour_tables.h"
#include "contact_entry.h"
#include "gdi_primitives.h"
#include "owners/raii.h"
#include "speed_dial_grid.h"
#include "test_hooks/tick_source.h"

namespace {

RECT Inner(const RECT& cell, int fillType) {
    if (fillType != 0) return {cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1};
    const int dx = (cell.right - cell.left) / 20 + 1, dy = (cell.bottom - cell.top) / 20 + 1;
    return {cell.left + dx, cell.top + dy, cell.right - dx, cell.bottom - dy};
}

// Frame and fill of an unselected cell: rounded for a picture that keeps its aspect, square
// for one that covers the cell.
void FrameAndFill(HDC dc, const RECT& cell, int fillType, DWORD border, int fill) {
    if (border == 0 && fill == 0) return;
    const bool rounded = fillType == 0;
    if (border != 0) {
        const COLORREF frame = FigureColour(int(border) - 1);
        if (fill == 0) {
            if (rounded) DrawRoundRect(dc, frame, frame, cell, false, 0, 0, 1);
            else DrawOutlineRect(dc, frame, cell.left, cell.top, cell.right, cell.bottom, 1);
        } else if (rounded) {
            DrawRoundRect(dc, frame, FigureColour(fill - 1), cell, true, 0, 0, 1);
        } else {
            DrawRectPen(dc, frame, FigureColour(fill - 1), cell.left, cell.top, cell.right,
                        cell.bottom, 1);
        }
        return;
    }
    const COLORREF colour = FigureColour(fill - 1);
    if (rounded) DrawRoundRect(dc, colour, colour, cell, true, 0, 0, 1);
    else DrawRect(dc, colour, cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1);
}

}  // namespace

int ContactEntry::PaintCell(HDC dc, int left, int top, int right, int bottom, bool withName) {
    if (!dc || right - left < 4 || bottom - top < 4) return 0;
    paintName_ = withName;
    const RECT cell = {left, top, right, bottom};
    const RECT inner = Inner(cell, fillType_);
    // A picture that cannot be had is the entry's to remember (its fail tick); the cell then
    // shows its name, so the paint has nothing to report.
    LoadPhoto(inner.left, inner.top, inner.right, inner.bottom);
    // A dialog's list is repainted when the picture arrives; the panel watches from its timer.
    if (photoAsked_) cell_pictures::RepaintOnArrival(WindowFromDC(dc));

    // A stretched or cropped picture covers the cell, so it takes no fill.
    const int fill = fillType_ != 0 && !IsTextFigure() ? 0 : fillColor_;
    // A selected cell was filled by PaintAnimated.
    if (!selected_) FrameAndFill(dc, cell, fillType_, grid_ ? grid_->Border() : 0, fill);

    if ((figure_ != kPictureFigure || contactId_ == 0) && PaintFigure(dc, inner)) return 1;

    if (photo_) {
        RECT dest = inner;
        const int innerW = inner.right - inner.left, innerH = inner.bottom - inner.top;
        const LONG imageW = imageSize_.cx, imageH = imageSize_.cy;
        if (fillType_ == 0 && imageW > 0 && imageH > 0 && imageW != imageH) {
            if (imageW > imageH) {
                const int h = int(LONGLONG(innerH) * imageH / imageW);
                dest.top = inner.top + (innerH - h) / 2;
                dest.bottom = dest.top + h;
            } else {
                const int w = int(LONGLONG(innerW) * imageW / imageH);
                dest.left = inner.left + (innerW - w) / 2;
                dest.right = dest.left + w;
            }
        }
        RECT source = {};
        const RECT* crop = nullptr;
        const LONG w = thumbSize_.cx, h = thumbSize_.cy;
        if (fillType_ == 2 && w > 2 && h > 2 && w != h) {
            source = h > w ? RECT{0, (h - w) / 2, w, (h - w) / 2 + w}
                           : RECT{(w - h) / 2, 0, (w - h) / 2 + h, h};
            crop = &source;
        }
        photo_->Draw(dc, &dest, crop);
        figure_ = kPictureFigure;
        return 1;
    }

    PaintText(dc, cell, FigureColour(figure_ == kPictureFigure ? 0 : figure_), GetDisplayText());
    return 1;
}

int ContactEntry::PaintFigure(HDC dc, const RECT& rect) {
    if ((figure_ == kPictureFigure && contactId_ != 0) || !dc || !grid_) return 0;
    if (figure_ == kPictureFigure)
        return PaintBitmapFile(dc, rect.left, rect.top, rect.right, rect.bottom, L"logo128.bmp");
    if (figure_ >= kTextFigureCount) {
        wchar_t name[40];
        swprintf(name, 40, L"MovarinDialer_%d.bmp", figure_ - kTextFigureCount);
        return PaintBitmapFile(dc, rect.left, rect.top, rect.right, rect.bottom, name);
    }
    PaintText(dc, rect, FigureColour(figure_), GetDisplayText());
    return 1;
}

void ContactEntry::PaintText(HDC dc, const RECT& rect, COLORREF colour, const std::wstring& text) {
    if (!dc || rect.right - rect.left < 2 || rect.bottom - rect.top < 2) return;
    raii::SavedDC saved(dc);
    if (grid_) SelectObject(dc, grid_->GetTextFont(dc));
    SetTextColor(dc, colour);
    SetBkMode(dc, TRANSPARENT);
    if (paintName_ && !text.empty() && rect.right - rect.left > 20) {
        RECT area = rect;
        DrawTextW(dc, text.c_str(), -1, &area, DT_CENTER | DT_WORDBREAK);
    }
}

int ContactEntry::PaintAnimated(HDC dc, int left, int top, int right, int bottom, bool selected,
                                COLORREF selectionColour, bool noSelectionFill) {
    selected_ = selected ? 1 : 0;
    cellRect_ = {left, top, right, bottom};
    if (selected && !noSelectionFill) {
        if (fillType_ == 0)
            DrawRoundRect(dc, selectionColour, selectionColour, cellRect_, true, 0, 0, 1);
        else
            DrawRectPen(dc, selectionColour, selectionColour, left, top, right, bottom, 1);
    }
    const int width = right - left;
    if (grow_ >= width) {
        grow_ = 0;
        tapTick_ = seams::TickCount();
    } else if (grow_ > 0) {
        grow_ += width / 15 + 1;
        if (grow_ > width) grow_ = width;
    }
    RECT draw = cellRect_;
    if (grow_ > 0 && grow_ < width) {
        if (IsTextFigure()) {
            // The name rises from the bottom edge.
            draw.top = bottom - grow_;
        } else {
            const int half = grow_ / 2;
            const int cx = (left + right) / 2, cy = (top + bottom) / 2;
            draw = {cx - half, cy - half, cx + half, cy + half};
        }
    }
    if (selected && grow_ != 1) InflateRect(&draw, -1, -1);
    return PaintCell(dc, draw.left, draw.top, draw.right, draw.bottom);
}
