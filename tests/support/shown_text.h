#pragma once
// A window's text as a test reads it: a dialog's caption, a control's text, a window found by
// its title. Up to 1023 characters, more than any window of the suite shows.
#include <windows.h>

#include <string>

inline std::wstring TextOf(HWND window) {
    wchar_t text[1024] = {};
    GetWindowTextW(window, text, 1024);
    return text;
}

// The text of control `id` of `dialog`.
inline std::wstring ItemText(HWND dialog, int id) { return TextOf(GetDlgItem(dialog, id)); }
