#pragma once
// The rows' one way into the item drawing: an entry's picture (and, unless `noOverlay`, its
// indicator overlay) in `cell` deflated by `inset`, with the view's fonts.
#include <windows.h>

class LauncherView;
struct ViewEntry;

void DrawViewItem(ViewEntry& entry, HDC dc, const RECT& cell, int inset, LauncherView& view,
                  bool noOverlay);
