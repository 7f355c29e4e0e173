#pragma once
// The dialer's two colour tables. Settings and entries store colours as indices into them;
// an index outside a table gives its first colour.
#include <windows.h>

// Cell text, frames and fills (Figure 0..7, "Border" - 1, FillColor - 1).
constexpr int kFigureColourCount = 8;
// The number lists and bubbles ("TextColor", "FillColor1", "FillColor2").
constexpr int kFillColourCount = 14;

COLORREF FigureColour(int index);
COLORREF FillColour(int index);

// String ids of the colours' names, in table order. The figure-name list of the dialogs has
// one row more in front ("Transparent"): row r names figure colour r - 1.
UINT FigureColourNameId(int row);  // 0 outside 0..8
UINT FillColourNameId(int index);  // index 0 outside 0..13
