/*
 * Lays out the row buttons, and does nothing when neither the row count nor the client rectangle
 * has changed since the last layout.
 */
#include "row_buttons.h"

#include "dialog_controls.h"

void RowButtonLayout::Apply(HWND dialog, const int* buttons, int count, int rows) {
    RECT r = {};
    if (!GetClientRect(dialog, &r)) return;
    InflateRect(&r, -1, -1);
    if (rows < 2 || rows > count) rows = 1;
    if (rows == lastRows_ && EqualRect(&r, &lastClient_)) return;
    lastRows_ = rows;
    lastClient_ = r;

    RECT first = {};
    if (FAILED(GetControlRect(buttons[0], &first, dialog))) return;
    // With a client right of 200 (after inflating), a first left of 10 and 2 rows, w is 95, so the
    // buttons span 10–105 and 105–200.
    const int w = (r.right - first.left) / rows;
    for (int n = 1; n <= count; ++n) {
        const int id = buttons[n - 1];
        MoveControl(id, first.left + w * (n - 1), first.top, first.left + w * n, first.bottom,
                    dialog);
        ShowControl(id, n <= rows ? SW_SHOW : SW_HIDE, dialog);
    }
}
