#pragma once
// What a window shows, its child windows included, after all pending painting is done.
#include "png_writer.h"

bool CaptureWindow(HWND window, PixelBuffer* image);
