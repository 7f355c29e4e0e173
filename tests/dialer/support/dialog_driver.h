#pragma once
// Running the dialer's dialogs modally from a test: the test's function gets each dialog once
// it shows (nested ones too) and drives it by messages, as a person's taps and keys would.
#include <windows.h>

#include <functional>
#include <string>

#include "dialog.h"
#include "modal_seam.h"

inline INT_PTR RunModal(CDialog& dialog, std::function<void(HWND)> whileOpen) {
    fw::SetModalDialogHook(std::move(whileOpen));
    const INT_PTR result = dialog.DoModal();
    fw::SetModalDialogHook(nullptr);
    return result;
}

inline void Click(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
inline void Command(HWND dialog, int id) { SendMessageW(dialog, WM_COMMAND, id, 0); }

inline std::wstring TextOf(HWND window) {
    wchar_t text[1024] = {};
    GetWindowTextW(window, text, 1024);
    return text;
}
inline std::wstring ItemText(HWND dialog, int id) { return TextOf(GetDlgItem(dialog, id)); }
