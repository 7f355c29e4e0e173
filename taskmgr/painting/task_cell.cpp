// One cell: a program's icon with its memory bar, or the system row's meters of memory,
// battery and processor load.
#include "task_painter.h"

#include <algorithm>

#include "cell_drawing.h"

void TaskPainter::PaintTaskRow(TaskRow& row, HDC dc, int left, int top, int right, int bottom,
                               bool highlight, COLORREF background) {
    using namespace cell_colours;
    // The cell's rect is kept on the row for hit tests of later taps.
    row.hit = RECT{left, top, right, bottom};
    if (highlight) {
        raii::UniqueBrush brush(CreateSolidBrush(background));
        FillRect(dc, &row.hit, brush.get());
    }

    const int margin = core_.IconMargin();
    const bool small = core_.SmallCells();
    // A dropped icon stays on its cell until the animation steps bring its successor.
    const HICON former = (small ? row.formerSmall : row.formerLarge).get();
    // A fresh icon is fetched while the row holds one of the current size or has no former one;
    // otherwise the former icon keeps drawing.
    const HICON icon = (small ? row.smallIcon : row.largeIcon) || !former
                           ? core_.FetchTaskIcon(row, small)
                           : former;
    const int cell = core_.IconCellSize();
    // The shrunk icon is cell minus animation wide, so capping at cell minus 2 keeps it at least 2
    // pixels: cell 32 and animation 40 give 30 and an icon of 2.
    if (row.animation >= cell) row.animation = cell - 2;
    const int height = bottom - top;
    // Stripes thicken to 2 pixels above 19 pixels of height for small cells and 39 for large.
    row.stripe = height > (small ? 19 : 39) ? 2 : 1;

    if (icon) {
        DrawIconScaled(icon, dc, left, top, cell, cell - row.animation, background);
        if (row.animation == 0) {
            // One tenth of the height per unit of memory, capped at 10 and never under 1 pixel:
            // height 32 with 4 gives 12, with 25 gives 32, with 0 gives 1; the bar fills the
            // margin strip at the cell's right edge, striped dark above.
            const int bar = std::max<int>(1, height * static_cast<int>(std::min<DWORD>(row.memory, 10)) / 10);
            const RECT filled{right - margin, bottom - bar, right, bottom};
            raii::UniqueBrush green(CreateSolidBrush(kGreen));
            FillRect(dc, &filled, green.get());
            DrawBarStripes(dc, row.stripe, kDarkStripe, right - margin, top, right, bottom - bar);
        }
        return;
    }

    // Meters shrink inward by the animation, else sit 2 pixels in.
    const int inset = row.animation > 0 ? row.animation : 2;
    const int x0 = left + inset;
    const int x1 = right - inset;
    const int used = row.total != 0 ? static_cast<int>(row.memory * 100 / row.total) : 0;
    const int memoryLevel = bottom - height * used / 100;
    const int percent = core_.powerStatus().BatteryLifePercent;
    const COLORREF batteryColour = BatteryColour(core_.powerStatus().BatteryFlag);
    const bool letters = row.animation == 0 && !small;

    if (row.meter.state == 2) {
        // Thirds with x0 2 and x1 32: memory 2 to 11, battery 12 to 22, processor 23 to 32.
        const int memoryEnd = x0 + (x1 - x0) / 3 - 1;
        const int batteryStart = x0 + (x1 - x0) / 3;
        const int batteryEnd = x0 + 2 * (x1 - x0) / 3;
        const int cpuLevel = bottom - height * static_cast<int>(row.load) / 100;
        DrawMeterColumn(dc, row.stripe, x0, top, memoryEnd, bottom, memoryLevel);
        DrawBatteryColumn(dc, row.stripe, batteryStart, top, batteryEnd, bottom, percent,
                          batteryColour);
        DrawMeterColumn(dc, row.stripe, batteryEnd + 1, top, x1, bottom, cpuLevel);
        if (letters) {
            DrawColumnLetter(dc, L"M", x0, top, memoryEnd, bottom);
            DrawColumnLetter(dc, L"B", batteryStart, top, batteryEnd, bottom);
            DrawColumnLetter(dc, L"C", batteryEnd + 1, top, x1, bottom);
        }
    } else if (percent <= 100) {
        // Halves with x0 2 and x1 32: memory 2 to 16, battery 18 to 32, leaving one pixel free.
        const int memoryEnd = x0 + (x1 - x0) / 2 - 1;
        const int batteryStart = x0 + (x1 - x0) / 2 + 1;
        DrawMeterColumn(dc, row.stripe, x0, top, memoryEnd, bottom, memoryLevel);
        DrawBatteryColumn(dc, row.stripe, batteryStart, top, x1, bottom, percent, batteryColour);
        if (letters) {
            DrawColumnLetter(dc, L"M", x0, top, memoryEnd, bottom);
            DrawColumnLetter(dc, L"B", batteryStart, top, x1, bottom);
        }
    } else {
        DrawMeterColumn(dc, row.stripe, x0, top, x1, bottom, memoryLevel);
        if (letters) DrawColumnLetter(dc, L"M", x0, top, x1, bottom);
    }
}
