/*
 * Steps a list box's selection with wrap-around, driven by an up-down's proposed changes or by the
 * subclassed list's Left and Right keys, while Up and Down hand the focus to neighbouring controls
 * of the same dialog.
 */
#include "list_box_keys.h"

int StepListSelection(HWND list, int step) {
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    if (count <= 0) return -1;
    int index = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
    if (index < 0) index = 0;
    // Adding count before the second modulo brings a negative sum back into range: index 0, step
    // -1, count 5 gives 4.
    index = ((index + step) % count + count) % count;
    SendMessageW(list, LB_SETCURSEL, index, 0);
    return index;
}

void SpinListFromUpDown(HWND list, const NMHDR* header, LRESULT* result) {
    const auto* change = reinterpret_cast<const NMUPDOWN*>(header);
    if (change->iDelta != 0) StepListSelection(list, change->iDelta > 0 ? 1 : -1);
    // Non-zero keeps the up-down where it is: the list holds the value, not the up-down.
    *result = 1;
}

// Answering WM_GETDLGCODE with DLGC_WANTARROWS keeps the dialog manager from using the arrow keys
// for its own navigation, so they reach OnKeyDown.
BEGIN_MESSAGE_MAP(CListBoxKeys, CWnd)
    ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
    ON_MESSAGE(WM_KEYDOWN, OnKeyDown)
END_MESSAGE_MAP()

LRESULT CListBoxKeys::OnGetDlgCode(WPARAM, LPARAM) { return DLGC_WANTARROWS; }

LRESULT CListBoxKeys::OnKeyDown(WPARAM wParam, LPARAM lParam) {
    switch (wParam) {
    case VK_LEFT:
        StepListSelection(m_hWnd, -1);
        return 0;
    case VK_RIGHT:
        StepListSelection(m_hWnd, 1);
        return 0;
    case VK_UP:
        FocusSibling(upControlId_);
        return 0;
    case VK_DOWN:
        FocusSibling(downControlId_);
        return 0;
    default:
        return DefWindowProc(WM_KEYDOWN, wParam, lParam);
    }
}

void CListBoxKeys::FocusSibling(int controlId) {
    if (HWND target = ::GetDlgItem(::GetParent(m_hWnd), controlId)) ::SetFocus(target);
}
