#pragma once
// Thin wrappers over dialog controls and list boxes. Each takes the dialog window (may be null)
// and a control id; a missing dialog or control is a failure, never a silent success.
#include <windows.h>

#include <string>

#include "owners/raii.h"

// The control's window rectangle in the dialog's client coordinates (both corners).
// S_OK, or E_FAIL when the dialog or control is missing or a conversion fails.
HRESULT GetControlRect(int id, RECT* out, HWND dialog);
// ShowWindow with `showCommand` (SW_SHOW, SW_HIDE, ...). S_OK / E_FAIL.
HRESULT ShowControl(int id, int showCommand, HWND dialog);
HRESULT EnableControl(int id, BOOL enable, HWND dialog);
// Moves and sizes the control to the rectangle with repaint, then updates it; only a rectangle
// of positive width and height is taken. S_OK when moved, else E_FAIL.
HRESULT MoveControl(int id, int left, int top, int right, int bottom, HWND dialog);

// A window's whole text, however long; empty for a null window. Every read of a control's
// text goes through here: a fixed buffer would cut what the user typed and a save would store
// the cut text.
std::wstring WindowText(HWND window);
// The whole text of control `id`; empty when the dialog or the control is missing.
std::wstring ControlText(HWND dialog, int id);
// The control's whole text as a string the caller frees; a null string when the dialog is null.
raii::Bstr GetDlgItemBstr(HWND dialog, int id);

// Item data of the selected entry of a list box; -1 when nothing is selected or there is no
// such list box.
LRESULT ListBoxSelectedData(HWND dialog, int id);
// Appends `text`, stores `data` at the new index and selects it when `select` is nonzero.
// The new index; -1 when the list box is missing, reports an error or is out of space (the
// data is then not stored).
int ListBoxAddWithData(HWND dialog, int id, const wchar_t* text, LPARAM data, BOOL select);

// The last occurrence of `ch` in `text`; null when absent or when `text` is null.
const wchar_t* ReverseFindChar(const wchar_t* text, wchar_t ch);

// A list's drawing off for a scope, then on again and the whole list drawn anew.
class ListRedrawPause {
public:
    explicit ListRedrawPause(HWND list) : list_(list) {
        ::SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    }
    ~ListRedrawPause() {
        ::SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(list_, nullptr, TRUE);
    }
    ListRedrawPause(const ListRedrawPause&) = delete;
    ListRedrawPause& operator=(const ListRedrawPause&) = delete;

private:
    HWND list_;
};
