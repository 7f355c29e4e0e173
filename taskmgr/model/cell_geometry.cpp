// How big the cells are and how many fit on a line.
#include "cell_geometry.h"

#include <algorithm>

#include "ce_calls/ce_system.h"
#include "platform_type.h"
#include "task_manager_core.h"

// Both formulas round half down, so 96 dpi gives 16 small ((96+3)*16/96) or 32 large (3120/96); a
// size of 15 or less falls back to 32/48/64 by `dpiX`, halved off Pocket PC.
int CellSizeFor(bool small, int dpiY, int dpiX, int platform) {
    int size = small ? (dpiY + 3) * 16 / 96 : (dpiY * 32 + 48) / 96;
    if (size <= 15) {
        const int dpi = dpiX < 0 ? 32 : dpiX;
        size = dpi > 140 ? 64 : dpi > 100 ? 48 : 32;
        if (!(platform & kPocketPC)) size /= 2;
    }
    return std::max(size, 16);
}

// At 96 dpi: 120*2/96 = 2 pixels.
int IconMarginFor(int dpiX) { return (dpiX + 24) * 2 / 96; }

// Width 240, step 34: 239/34 = 7 cells.
int CellsPerLineFor(int width, int step) {
    if (step <= 0) return 1;
    return std::max((width - 1) / step, 1);
}

namespace {

// The screen's vertical density, read once for the process.
int ScreenDpiY() {
    static const int dpi = ScreenDeviceCaps(LOGPIXELSY);
    return dpi;
}

}  // namespace

// Only 0 or 1 are taken as stored; any other value, and the missing default 2, follows the
// platform.
int TaskManagerCore::IconIsSmall() {
    const DWORD value = settings_.GetDWORD(L"IconIsSmall", 2);
    if (value == 0 || value == 1) return static_cast<int>(value);
    return GetPlatformType() == kSmartphone ? 1 : 0;
}

// Zero means not computed yet; `cellSizeSmall_` is set in the same pass, which is why SmallCells
// calls this first.
int TaskManagerCore::IconCellSize() {
    if (cellSize_ != 0) return cellSize_;
    cellSizeSmall_ = IconIsSmall();
    cellSize_ = CellSizeFor(cellSizeSmall_ != 0, ScreenDpiY(), ScreenDeviceCaps(LOGPIXELSX),
                            GetPlatformType());
    return cellSize_;
}

bool TaskManagerCore::SmallCells() {
    IconCellSize();
    return cellSizeSmall_ != 0;
}

int TaskManagerCore::IconMargin() {
    if (iconMargin_ == 0) iconMargin_ = IconMarginFor(ScreenDeviceCaps(LOGPIXELSX));
    return iconMargin_;
}

int TaskManagerCore::CellsPerLine() {
    return CellsPerLineFor(CeGetSystemMetrics(SM_CXSCREEN), IconCellSize() + IconMargin());
}
