/*
 * Draws the parts of a task cell with GDI: every column is built from stripes, meter and battery
 * columns split the height into coloured bands, and the icon and letter helpers draw over them.
 * The raii owners release each pen, brush, bitmap and memory DC and restore selections when their
 * scope ends.
 */
#include "cell_drawing.h"

#include <algorithm>

#include "owners/raii.h"

void DrawBarStripes(HDC dc, int thickness, COLORREF colour, int left, int top, int right,
                    int bottom) {
    const int t = std::max(thickness, 1);
    // Both ends round down to a multiple of t and only multiples of 2t are drawn, so stripes line
    // up across side-by-side columns: t = 2, top 5, bottom 17 gives y0 4, y1 16 and lines at 16,
    // 12 and 8.
    const int y0 = top / t * t;
    const int y1 = bottom / t * t;
    raii::UniquePen pen(CreatePen(PS_SOLID, t, colour));
    raii::SelectObjectScope select(dc, pen.get());
    POINT old{};
    // Only reads the current position into old, which is restored after the loop.
    MoveToEx(dc, 0, 0, &old);
    for (int y = y1; y > y0; y -= t) {
        if (y % (2 * t) != 0) continue;
        MoveToEx(dc, left, y, nullptr);
        LineTo(dc, right, y);
    }
    MoveToEx(dc, old.x, old.y, nullptr);
}

void DrawMeterColumn(HDC dc, int thickness, int left, int top, int right, int bottom, int level) {
    const int height = bottom - top;
    // Top 0, bottom 50: c 10, e 20, so green is 20 to 50, yellow 10 to 20, red 0 to 10; a level of
    // 15 cuts yellow to 15 to 20 and leaves red empty.
    const int c = height * 2 / 10;
    const int e = height * 4 / 10;
    using namespace cell_colours;
    DrawBarStripes(dc, thickness, kGreen, left, std::max(top + e, level), right, bottom);
    DrawBarStripes(dc, thickness, kYellow, left, std::max(top + c, level), right,
                   std::max(top + e, level));
    DrawBarStripes(dc, thickness, kRed, left, std::max(top, level), right,
                   std::max(top + c, level));
    DrawBarStripes(dc, thickness, kEmpty, left, top, right, level);
}

void DrawBatteryColumn(HDC dc, int thickness, int left, int top, int right, int bottom,
                       int percent, COLORREF colour) {
    if (percent > 100) {
        DrawBarStripes(dc, thickness, cell_colours::kEmpty, left, top, right, bottom);
        return;
    }
    // Top 0, bottom 40, percent 25: level 30, coloured from 30 to 40.
    const int level = bottom - percent * (bottom - top) / 100;
    DrawBarStripes(dc, thickness, colour, left, level, right, bottom);
    DrawBarStripes(dc, thickness, cell_colours::kEmpty, left, top, right, level);
}

COLORREF BatteryColour(BYTE batteryFlag) {
    if (batteryFlag & BATTERY_FLAG_CHARGING) return cell_colours::kCharging;
    if (batteryFlag & BATTERY_FLAG_CRITICAL) return cell_colours::kRed;
    if (batteryFlag & BATTERY_FLAG_LOW) return cell_colours::kYellow;
    return cell_colours::kGreen;
}

void DrawIconScaled(HICON icon, HDC dc, int x, int y, int cell, int size, COLORREF background) {
    if (cell <= 0 || size <= 0) return;
    if (cell == size) {
        DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL);
        return;
    }
    raii::UniqueMemDC memory(CreateCompatibleDC(dc));
    raii::UniqueBitmap bitmap(CreateCompatibleBitmap(dc, cell, cell));
    if (!memory || !bitmap) return;
    {
        raii::SelectObjectScope select(memory.get(), bitmap.get());
        raii::UniqueBrush brush(CreateSolidBrush(background));
        const RECT all{0, 0, cell, cell};
        // The fill shows through the icon's transparent parts, so the stretched copy blends with
        // the cell.
        FillRect(memory.get(), &all, brush.get());
        DrawIconEx(memory.get(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
        // Centres the shrunk icon: cell 32, size 24 gives an offset of 4.
        const int at = (cell - size) / 2;
        const int oldMode = SetStretchBltMode(dc, HALFTONE);
        StretchBlt(dc, x + at, y + at, size, size, memory.get(), 0, 0, cell, cell, SRCCOPY);
        SetStretchBltMode(dc, oldMode);
    }
}

void DrawColumnLetter(HDC dc, const wchar_t* letter, int left, int top, int right, int bottom) {
    raii::SavedDC saved(dc);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, cell_colours::kLetter);
    RECT column{left, top, right, bottom};
    DrawTextW(dc, letter, -1, &column, DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOCLIP);
}
