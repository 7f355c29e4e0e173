#include "view_item_drawing.h"

#include "launcher_view.h"
#include "view_entry.h"

// The item drawing is not part of this build yet; rows then show their selection and hint only.
void DrawViewItem(ViewEntry& entry, HDC dc, const RECT& cell, int inset, LauncherView& view,
                  bool noOverlay) {
    (void)entry, (void)dc, (void)cell, (void)inset, (void)view, (void)noOverlay;
}
