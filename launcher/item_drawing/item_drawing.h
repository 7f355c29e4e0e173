#pragma once
// Draws one launcher item into a cell: its own image file, else its standard image for its kind
// and state, else its icon; and, for items that show a value, the indicator overlay (gauge,
// level bar or count) along the cell's bottom.
#include <windows.h>

#include <string>

#include "screen/imaging.h"
#include "owners/raii.h"

class LauncherItem;

// The decoded image of an item's own image file, kept by whoever shows the item (a view entry)
// at the size of the cell it is drawn into, and made again when the item's icon path or the
// cell's size changes. The factory is made once per holder.
struct EntryImage {
    raii::ComPtr<IImagingFactory> factory;
    raii::ComPtr<IImage> image;
    std::wstring path;  // the file `image` was made from
    SIZE size{};        // the cell's size, which `image` has
};

// Makes `holder.image` from `path` at `size`: a picture kept whole would hold what it decodes
// to (up to 64 MB) for as long as its item is shown, for a cell of a few thousand pixels.
// False (and no image) when it cannot be decoded.
bool LoadImageFile(EntryImage& holder, const std::wstring& path, SIZE size);

// The font the overlay writes with: the caller's (the view's 8-point font) or, without one,
// "nina" at 7 points. `height` is the font's negative height.
struct OverlayFont {
    HFONT font = nullptr;
    int height = 0;
};

// Nothing unless the cell is wider and taller than 7 pixels and the item has a store.
// With `entryImage`, an item whose icon path is set draws that image file; without it, or when
// the file cannot be decoded, the standard image of its kind, and without that its icon.
void DrawItem(LauncherItem& item, HDC dc, const RECT& cell, int inset, const OverlayFont& font,
              bool noOverlay, bool defaultImage, EntryImage* entryImage = nullptr);
// The item's image into the cell deflated by `inset`; false when none was drawn.
bool DrawItemImage(LauncherItem& item, HDC dc, const RECT& cell, int inset, bool defaultImage,
                   EntryImage* entryImage = nullptr);
void DrawIndicatorOverlay(LauncherItem& item, HDC dc, const RECT& cell, const OverlayFont& font);
