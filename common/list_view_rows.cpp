#include "list_view_rows.h"

#include <commctrl.h>

int SelectedListViewRow(HWND list) {
    if (!list) return -1;
    // Asking for the selected row walks the rows up to it; the focused row is kept by the
    // control, and in a single-selection list it is the selected one whenever the person chose.
    const int focused = int(ListView_GetNextItem(list, -1, LVNI_FOCUSED));
    if (focused >= 0 && (ListView_GetItemState(list, focused, LVIS_SELECTED) & LVIS_SELECTED))
        return focused;
    return int(ListView_GetNextItem(list, -1, LVNI_SELECTED));
}
