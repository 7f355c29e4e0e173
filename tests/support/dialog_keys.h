#pragma once
// A key pressed in a running dialog, taken as its message loop takes it: the dialog manager
// first (which turns Enter into IDOK, and the arrows and Tab into focus moves, unless the
// control asks for the key through WM_GETDLGCODE), then the control itself.
#include <windows.h>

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
