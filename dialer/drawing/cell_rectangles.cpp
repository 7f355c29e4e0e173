/*
 * Draws framed cell rectangles with GDI; scope guards put every selected pen and brush back before
 * each function returns.
 */
#include "cell_rectangles.h"

#include "gdi_primitives.h"
#include "owners/raii.h"

void DrawOutlineRect(HDC dc, COLORREF colour, int left, int top, int right, int bottom,
                     int penWidth) {
    raii::UniquePen pen(CreatePen(PS_SOLID, penWidth, colour));
    if (!pen) return;
    raii::SelectObjectScope selectPen(dc, pen.get());
    // The null brush keeps Rectangle from filling the inside, so only the frame is drawn over what
    // is already there.
    raii::SelectObjectScope selectBrush(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, left, top, right, bottom);
}

int DrawGradientRect(HDC dc, int left, int top, int right, int bottom, COLORREF first,
                     COLORREF second, COLORREF border, bool horizontal, bool mirrored,
                     int borderWidth) {
    // With equal colours the gradient is skipped: DrawRectPen paints the plain fill and its frame
    // in one call.
    if (first == second) {
        DrawRectPen(dc, border, first, left, top, right, bottom, borderWidth);
        return 1;
    }
    GradientRect(dc, RECT{left, top, right, bottom}, first, second, horizontal, mirrored);
    DrawOutlineRect(dc, border, left, top, right, bottom, borderWidth);
    return 1;
}
