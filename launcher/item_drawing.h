#pragma once
// Draws one launcher item into a cell: its standard image for its kind and state and, for items
// that show a value, the indicator overlay (gauge, level bar or count) along the cell's bottom.
#include <windows.h>

class LauncherItem;

// The font the overlay writes with: the caller's (the view's 8-point font) or, without one,
// "nina" at 7 points. `height` is the font's negative height.
struct OverlayFont {
    HFONT font = nullptr;
    int height = 0;
};

// Nothing unless the cell is wider and taller than 7 pixels and the item has a store.
void DrawItem(LauncherItem& item, HDC dc, const RECT& cell, int inset, const OverlayFont& font,
              bool noOverlay, bool defaultImage);
// The standard image into the cell deflated by `inset`; false when none was drawn.
bool DrawItemImage(LauncherItem& item, HDC dc, const RECT& cell, int inset, bool defaultImage);
void DrawIndicatorOverlay(LauncherItem& item, HDC dc, const RECT& cell, const OverlayFont& font);
