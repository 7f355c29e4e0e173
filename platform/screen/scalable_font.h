#pragma once
// Fonts made for the phone's density. The phone's faces scale with the pixels asked of them;
// Wine's raster "System" (its system font at 96 dpi) keeps its one size and its bold glyphs,
// so text set in it would not grow, nor keep its look, from one density to the next.
#include <windows.h>

// The font of `description`, in a face that scales: when the face it gets is a raster one,
// the dialogs' face stands in for it, the rest of the description kept. `dc` is where the face
// is tried. The caller owns the font; null when none could be made.
HFONT CreateScalableFont(HDC dc, LOGFONTW description);
