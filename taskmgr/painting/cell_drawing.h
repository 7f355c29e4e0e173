#pragma once
// The drawing primitives of a task cell: striped bars, meter and battery columns, an icon
// drawn at a smaller size inside its cell. Each leaves the DC's objects and modes as it found
// them.
#include <windows.h>

namespace cell_colours {
constexpr COLORREF kGreen = RGB(50, 255, 50);        // lower 60 % of a meter, memory bar
constexpr COLORREF kDarkStripe = RGB(25, 200, 25);   // above a task cell's memory bar
constexpr COLORREF kYellow = RGB(255, 255, 0);       // meter band 60 % to 80 %, battery low
constexpr COLORREF kRed = RGB(255, 0, 0);            // meter band above 80 %, battery critical
constexpr COLORREF kCharging = RGB(100, 255, 100);
constexpr COLORREF kEmpty = RGB(0, 100, 0);          // the empty part of a meter
constexpr COLORREF kLetter = RGB(255, 255, 255);
}  // namespace cell_colours

// Horizontal lines of width `thickness` from `left` to `right` at every y between `top` and
// `bottom` that is a multiple of twice the thickness.
void DrawBarStripes(HDC dc, int thickness, COLORREF colour, int left, int top, int right,
                    int bottom);

// A meter column from `left` to `right` whose level begins at `level`: green up to 60 %,
// yellow to 80 %, red above, the empty part dark.
void DrawMeterColumn(HDC dc, int thickness, int left, int top, int right, int bottom, int level);

// A battery column at `percent` in `colour`; a percentage above 100 shows only the empty part.
void DrawBatteryColumn(HDC dc, int thickness, int left, int top, int right, int bottom,
                       int percent, COLORREF colour);

// The battery level's colour by the power status flag: charging, else critical, else low.
COLORREF BatteryColour(BYTE batteryFlag);

// `icon` at its own size when `size` equals `cell`; else drawn on `background` in a cell x cell
// square and shrunk to `size` x `size`, centred in the cell. Nothing when either is not
// positive.
void DrawIconScaled(HICON icon, HDC dc, int x, int y, int cell, int size, COLORREF background);

// One letter centred at the bottom of a column, in white on a transparent background.
void DrawColumnLetter(HDC dc, const wchar_t* letter, int left, int top, int right, int bottom);
