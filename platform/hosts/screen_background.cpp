/*
 * Computes and paints the wallpaper gradient. Each row's colour is a per-channel linear blend
 * between the two constant colours, and painting fills one-pixel rows with a brush of that colour.
 */
#include "screen_background.h"

#include <owners/raii.h>

namespace {

int Blend(int top, int bottom, int y, int height) {
    if (height <= 1) return top;
    // With height 5 and y 2, red is 16 + 96 × 2 / 4 = 64. At y = height - 1 the result is exactly
    // `bottom`.
    return top + (bottom - top) * y / (height - 1);
}

}  // namespace

COLORREF ScreenBackgroundAt(int y, int height) {
    // Rows outside the screen take its first or last colour.
    if (y < 0) y = 0;
    if (y >= height) y = height - 1;
    return RGB(Blend(GetRValue(kScreenTopColor), GetRValue(kScreenBottomColor), y, height),
               Blend(GetGValue(kScreenTopColor), GetGValue(kScreenBottomColor), y, height),
               Blend(GetBValue(kScreenTopColor), GetBValue(kScreenBottomColor), y, height));
}

void PaintScreenBackground(HDC dc, const RECT& rect, int screenTop, int screenHeight) {
    for (int y = rect.top; y < rect.bottom; ++y) {
        // Row y of the rect is screen row screenTop + (y - rect.top), so the colours follow the
        // screen wherever the rect sits in `dc`.
        raii::UniqueBrush brush(CreateSolidBrush(ScreenBackgroundAt(screenTop + y - rect.top, screenHeight)));
        RECT row{rect.left, y, rect.right, y + 1};
        FillRect(dc, &row, brush.get());
    }
}
