#pragma once
// Where a paint drew: the first and the last row of an area in which some pixel differs from
// what was there without it; and whether such rows are the ink of text set in so many points
// at the phone's density.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "ce_calls/ce_system.h"
#include "owners/raii.h"

// {first, last} of the rows of a `width` x `height` area where `drawn(x, y)` holds for some x;
// {height, -1} when it holds nowhere.
template <typename Drawn>
std::pair<int, int> DrawnRows(int width, int height, Drawn drawn) {
    int first = height, last = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (drawn(x, y)) {
                first = std::min(first, y);
                last = std::max(last, y);
                break;
            }
    return {first, last};
}

// Text of `points` points at the phone's density ("Dpi" of the device's "Display") has ink
// between two thirds and all of those pixels high: twice as high at 192 dpi as at 96.
inline testing::AssertionResult InkIsPointsHigh(std::pair<int, int> rows, int points) {
    raii::WindowDC screen(nullptr);
    const int dpi = CeGetDeviceCaps(screen.get(), LOGPIXELSY);
    const int pixels = MulDiv(points, dpi, 72);
    const int ink = rows.second - rows.first + 1;
    if (rows.second >= rows.first && ink >= pixels * 2 / 3 && ink <= pixels)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "ink " << ink << " pixels high for " << points
                                       << " points at " << dpi << " dpi (" << pixels << " pixels)";
}
