#pragma once
// Which picture an item gets: the standard image of "std.tgl" for its kind and live state,
// the one it shows without state, the library's icon group, and the loading and drawing of a
// standard image from the pack.
#include <windows.h>

#include <string>

class AlphaBlender;
class ItemStore;
class LauncherItem;

// "" where the kind has an empty name, and `none` (false) where it has no image at all.
bool ImageNameForState(LauncherItem& item, std::wstring& name);
bool DefaultImageName(const LauncherItem& item, std::wstring& name);
// Icon-group resource id of the launcher library; 0 = none.
int IconGroupForItem(LauncherItem& item);

// The pack entry "std_<name>_<size>_1.bmp" for a rectangle `width` wide (16, 32 or 64).
int StdImageSize(int width);
// A bitmap of the named entry of the pack "std.tgl" in the install folder (or of the file of
// that name in the install folder when the pack holds nothing), for a slot of `side` pixels:
// the image's top-left corner of at most side x side pixels, which is what the slot draws.
// Null when AlphaBlend is missing, there is no install folder, or the entry is absent,
// malformed, or far larger than its slot (more than twice its side), which is refused before
// it is read or inflated.
HBITMAP LoadAlphaBitmap(AlphaBlender& blender, const std::wstring& entryName,
                        const std::wstring& installFolder, int side);
// Draws the standard image `name` into `rect`: 0 when drawn, 1 when it is not available.
int DrawStdImage(ItemStore& store, const std::wstring& name, HDC dc, const RECT& rect);
