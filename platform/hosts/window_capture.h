#pragma once
// What the phone's screen shows: the screen window's client area with every other visible
// window of the process (a dialog or message box a plug-in opened, a menu bar) drawn over it
// at its place, in z-order, after all pending painting is done.
#include "png_writer.h"

#include <windows.h>

bool CaptureScreen(HWND screen, PixelBuffer* image);
