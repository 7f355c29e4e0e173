#include "shell.h"

#include <cwchar>

void SHSendBackToFocusWindow(UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_HOTKEY || HIWORD(lParam) != VK_TBACK) return;
    HWND focus = GetFocus();
    if (!focus) return;
    wchar_t className[16] = {};
    GetClassNameW(focus, className, 16);
    if (_wcsicmp(className, L"Edit") == 0) {
        // What the Backspace key would do in the edit.
        SendMessageW(focus, WM_CHAR, VK_BACK, 1);
        return;
    }
    // Posted, so that the dialog's message loop sees it as a key press and cancels.
    PostMessageW(focus, WM_KEYDOWN, VK_ESCAPE, 1);
    PostMessageW(focus, WM_KEYUP, VK_ESCAPE, 0xC0000001);
}
