/*
 * Reads the clipboard's text into a wide string, and puts a wide string on the clipboard. Reading
 * prefers CF_UNICODETEXT and converts CF_TEXT through the ANSI code page. Once the clipboard is
 * open, both functions close it on every path.
 */
#include "clipboard_text.h"

#include <cstring>

bool ClipboardText(HWND owner, std::wstring* text) {
    const bool unicode = IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE;
    if (!unicode && !IsClipboardFormatAvailable(CF_TEXT)) return false;
    if (!OpenClipboard(owner)) return false;
    bool got = false;
    if (HANDLE data = GetClipboardData(unicode ? CF_UNICODETEXT : CF_TEXT)) {
        if (const void* locked = GlobalLock(data)) {
            if (unicode) {
                *text = static_cast<const wchar_t*>(locked);
            } else {
                const char* ansi = static_cast<const char*>(locked);
                // With -1 as the source length, the result counts the terminating NUL: "ab" gives
                // 3, so the text is sized to 2 characters.
                const int length = MultiByteToWideChar(CP_ACP, 0, ansi, -1, nullptr, 0);
                text->assign(length > 0 ? length - 1 : 0, L'\0');
                if (length > 1) MultiByteToWideChar(CP_ACP, 0, ansi, -1, &(*text)[0], length);
            }
            GlobalUnlock(data);
            got = true;
        }
    }
    CloseClipboard();
    return got;
}

bool PutClipboardText(HWND owner, const std::wstring& text) {
    // The size counts the terminating NUL that CF_UNICODETEXT needs, so "ab" takes 6 bytes.
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!copy) return false;
    void* locked = GlobalLock(copy);
    if (!locked) {
        GlobalFree(copy);
        return false;
    }
    std::memcpy(locked, text.c_str(), bytes);
    GlobalUnlock(copy);
    if (!OpenClipboard(owner)) {
        GlobalFree(copy);
        return false;
    }
    // Emptying the clipboard first removes every earlier format, so only the new text stays.
    EmptyClipboard();
    // The clipboard owns the copy once it is taken.
    const bool put = SetClipboardData(CF_UNICODETEXT, copy) != nullptr;
    if (!put) GlobalFree(copy);
    CloseClipboard();
    return put;
}
