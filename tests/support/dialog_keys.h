#pragma once
// A key pressed in a running dialog, taken as its message loop takes it: the dialog manager
// first (which turns Enter into IDOK, and the arrows and Tab into focus moves, unless the
// control asks for the key through WM_GETDLGCODE), then the control itself.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <vector>

inline void PressKey(HWND dialog, HWND control, UINT key) {
    MSG message = {};
    message.hwnd = control;
    message.message = WM_KEYDOWN;
    message.wParam = key;
    message.lParam = 1;
    if (IsDialogMessageW(dialog, &message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

// A list row, and the dialog its action key opens, told by a control that only it has.
struct RowAction {
    const char* what;
    int row;
    int control;
};

// A modal run's step for the action key on a list row: in the first dialog shown, row `row` of
// list view `listId` is highlighted and Enter pressed in the list, then that dialog closes. Each
// dialog opened meanwhile adds to `opened` whether it has control `control`, and closes.
inline std::function<void(HWND)> EnterOnListRow(int listId, int row, int control,
                                                std::vector<bool>* opened) {
    auto first = std::make_shared<HWND>(nullptr);
    return [=](HWND dialog) {
        if (*first) {
            opened->push_back(GetDlgItem(dialog, control) != nullptr);
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        *first = dialog;
        HWND list = GetDlgItem(dialog, listId);
        const UINT state = LVIS_SELECTED | LVIS_FOCUSED;
        ListView_SetItemState(list, -1, 0, state);
        ListView_SetItemState(list, row, state, state);
        SetFocus(list);
        PressKey(dialog, list, VK_RETURN);
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    };
}
