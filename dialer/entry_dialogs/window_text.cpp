/*
 * Reads a window's text into a string sized from its reported length, trimmed to what was copied.
 */
#include "window_text.h"

std::wstring WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(size_t(length > 0 ? length : 0) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(window, &text[0], length + 1)));
    return text;
}
