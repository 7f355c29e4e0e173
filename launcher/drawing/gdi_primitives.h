#pragma once
// Plain GDI routines shared by the rows, the item drawing and the dialogs. Each one leaves the
// device context with the objects, colours and modes it had before the call.
#include <windows.h>

// Fills `rect` with `colour` by an opaque text output.
void FillSolidRect(HDC dc, const RECT& rect, COLORREF colour);

// A rectangle filled and framed (one-pixel pen) in `colour`.
void DrawRect(HDC dc, COLORREF colour, int left, int top, int right, int bottom);

// A rectangle framed by a pen of `penWidth` in `penColour` and filled with `brushColour`.
void DrawRectPen(HDC dc, COLORREF penColour, COLORREF brushColour, int left, int top, int right,
                 int bottom, int penWidth);

// Two-colour gradient over `rect`: left to right when `horizontal`, else top to bottom.
// Mirrored horizontal: colour1 at both edges, colour2 in the middle. Mirrored vertical:
// colour2 at both edges, colour1 in the middle.
void GradientRect(HDC dc, const RECT& rect, COLORREF colour1, COLORREF colour2, bool horizontal,
                  bool mirrored);

// Rounded frame on `rect` shrunk by half the pen width; filled with `fillColour` when `fill`,
// else hollow. Corner sizes of 0 and 0 become a fifth of the smaller side.
void DrawRoundRect(HDC dc, COLORREF penColour, COLORREF fillColour, const RECT& rect, bool fill,
                   int cornerWidth, int cornerHeight, int penWidth);

// Translucent black text with word breaks: drawn on white into a bitmap of `rect`'s size and
// blended onto `dc` at `alpha`. With `measure` set, nothing is drawn: `measure` receives the
// size the text needs in `font` (it comes in with the width to wrap at).
bool DrawTextAlpha(HDC dc, const RECT& rect, BYTE alpha, const wchar_t* text, HFONT font,
                   RECT* measure = nullptr);

// A copy of `icon` at width x height in `*resized`; the caller destroys both icons.
bool IconFromIcon(HICON icon, int width, int height, HICON* resized);
