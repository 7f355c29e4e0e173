// What is drawn over and beside a selected cell: the dots of a long press and the hint bubble.
#include "alpha_text.h"
#include "contact_entry.h"
#include "gdi_primitives.h"
#include "owners/raii.h"
#include "speed_dial_grid.h"

namespace {

// A clockwise ring of nine dots from the top, in steps of a ninth of the cell.
constexpr int kDotX[9] = {0, 2, 3, 2, 0, -2, -3, -2, 0};
constexpr int kDotY[9] = {-3, -2, 0, 2, 3, 2, 0, -2, -3};
constexpr COLORREF kDotPen = 0x00FF00;
constexpr COLORREF kDotFill = 0xFF3232;

}  // namespace

void ContactEntry::PaintHoldDots(HDC dc, int count) {
    if (count < 1 || count > 9 || !dc || !grid_) return;
    const int width = cellRect_.right - cellRect_.left, height = cellRect_.bottom - cellRect_.top;
    const int stepX = width / 9 + 1, stepY = height / 9 + 1;
    const int radius = stepX / 2 + 1;
    const int cx = (cellRect_.left + cellRect_.right) / 2;
    const int cy = (cellRect_.top + cellRect_.bottom) / 2;
    raii::UniquePen pen(CreatePen(PS_SOLID, 1, kDotPen));
    raii::UniqueBrush brush(CreateSolidBrush(kDotFill));
    raii::SelectObjectScope selectPen(dc, pen.get());
    raii::SelectObjectScope selectBrush(dc, brush.get());
    for (int i = 0; i < count; ++i) {
        const int x = cx + kDotX[i] * stepX, y = cy + kDotY[i] * stepY;
        Ellipse(dc, x - radius, y - radius, x + radius, y + radius);
    }
}

void ContactEntry::PaintHint(HDC dc, int left, int top, int right, int bottom, BYTE alpha,
                             RECT* measure, const std::wstring& text, AlphaTextCache* kept) {
    if (!grid_ || !dc) return;
    // Black on white blended onto the row; the destination's colours and modes are untouched.
    const RECT rect = {left, top, right, bottom};
    if (kept && !measure)
        kept->Draw(dc, rect, alpha, text.c_str(), grid_->GetTextFont(dc));
    else
        DrawTextAlpha(dc, rect, alpha, text.c_str(), grid_->GetTextFont(dc), measure);
}
