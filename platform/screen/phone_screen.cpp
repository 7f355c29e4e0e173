/*
 * Computes where the phone's screen lies: the device's display size, cut to this process's work
 * area and centred in it. If the work area cannot be read, the whole primary screen is used
 * instead.
 */
#include "screen/phone_screen.h"

#include <algorithm>

#include "ce_calls/ce_system.h"

RECT PhoneScreenRect() {
    RECT work = {};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        work = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const int width = std::min<int>(CeGetSystemMetrics(SM_CXSCREEN), work.right - work.left);
    const int height = std::min<int>(CeGetSystemMetrics(SM_CYSCREEN), work.bottom - work.top);
    const int left = work.left + (work.right - work.left - width) / 2;
    // For a 240 x 320 display in a 1920 x 1040 work area, left is (1920 - 240) / 2 = 840 and top
    // is (1040 - 320) / 2 = 360.
    const int top = work.top + (work.bottom - work.top - height) / 2;
    return {left, top, left + width, top + height};
}
