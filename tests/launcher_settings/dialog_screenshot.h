#pragma once
// A picture of a dialog as a person would see it: the client areas of the dialog and of its
// soft-key menu bar, copied into one 32-bit DIB at their places on the screen and written as a
// PNG into <build>/screenshots for a person to look at.
#include <windows.h>

#include <string>

#include "png_writer.h"

// The dialog and the visible windows it owns (the menu bar); false when nothing was copied.
bool CaptureDialog(HWND dialog, PixelBuffer* image);
// Captures and writes <build>/screenshots/<name>.png; the path written, empty on failure.
std::wstring WriteDialogScreenshot(HWND dialog, const wchar_t* name);
