#pragma once
// A picture of a dialog as a person would see it: the dialog and its soft-key menu bar,
// each printed (WM_PRINT) into one 32-bit DIB at their places on the screen, written as a
// PNG into <build>/screenshots for a person to look at.
#include <windows.h>

#include <string>

#include "png_writer.h"

// The dialog and the windows it owns (the menu bar), in screen order; false when nothing
// could be printed.
bool CaptureDialog(HWND dialog, PixelBuffer* image);
// Captures and writes <build>/screenshots/<name>.png; the path written, empty on failure.
std::wstring WriteDialogScreenshot(HWND dialog, const wchar_t* name);
