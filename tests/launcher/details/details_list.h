#pragma once
// The details dialog's list and buttons as a test drives them: by messages, as a user's taps do.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "details_dialog_ids.h"

inline HWND List(HWND dialog) { return GetDlgItem(dialog, IDC_DETAILS_LIST); }

inline void SelectRow(HWND dialog, int row) {
    HWND list = List(dialog);
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

inline int SelectedRow(HWND dialog) {
    return int(ListView_GetNextItem(List(dialog), -1, LVNI_SELECTED));
}
inline int RowCount(HWND dialog) { return int(ListView_GetItemCount(List(dialog))); }

inline void Click(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

inline std::wstring RowText(HWND dialog, int row) {
    wchar_t text[256] = {};
    ListView_GetItemText(List(dialog), row, 0, text, 256);
    return text;
}
