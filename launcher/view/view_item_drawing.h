#pragma once
// The one way of the rows and the item lists into the item drawing: an entry's picture (and,
// unless `noOverlay`, its indicator overlay) in `cell` deflated by `inset`, with the view's
// fonts. The rows draw the picture of the item's state (`defaultImage` false); the details
// dialog's list draws its default picture without the overlay.
#include <windows.h>

class LauncherView;
struct ViewEntry;

void DrawViewItem(ViewEntry& entry, HDC dc, const RECT& cell, int inset, LauncherView& view,
                  bool noOverlay, bool defaultImage);
