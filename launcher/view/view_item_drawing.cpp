/*
 * Draws nothing for an entry without an item (a break marker); otherwise passes the item, its
 * cached picture and the view's indicator font and height to DrawItem.
 */
#include "view_item_drawing.h"

#include "item_drawing.h"
#include "launcher_view.h"
#include "view_entry.h"

void DrawViewItem(ViewEntry& entry, HDC dc, const RECT& cell, int inset, LauncherView& view,
                  bool noOverlay, bool defaultImage) {
    if (!entry.item) return;
    OverlayFont font;
    font.font = view.IndicatorFont(dc, &font.height);
    DrawItem(*entry.item, dc, cell, inset, font, noOverlay, defaultImage, &entry.picture);
}
