#pragma once
// The rectangles of the dialer's cells and number lists. Both leave the device context's
// objects as they found them.
#include <windows.h>

// Only the frame of (left, top, right, bottom), in a solid pen of `colour` and `penWidth`;
// nothing when the pen cannot be made.
void DrawOutlineRect(HDC dc, COLORREF colour, int left, int top, int right, int bottom,
                     int penWidth);

// A two-colour gradient (left to right when `horizontal`, mirrored when asked) framed in
// `border` of `borderWidth`; with equal colours a plain rectangle of `first` framed the same.
// Answers 1.
int DrawGradientRect(HDC dc, int left, int top, int right, int bottom, COLORREF first,
                     COLORREF second, COLORREF border, bool horizontal, bool mirrored,
                     int borderWidth);
