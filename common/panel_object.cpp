/*
 * Scales 32 pixels from 96 dpi to the screen, rounded: 120 dpi gives 40.
 */
#include "panel_object.h"

int DpiScaledDefaultHeight() {
    raii::WindowDC screen(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 96;
    return (dpi * 32 + 48) / 96;
}
