/*
 * Wraps Win32 calls on dialog controls and list boxes, so that a null dialog or a missing control
 * gives a failure value instead of a call on a null window. Every control lookup goes through
 * Control. Text reads go through WindowText, which grows its buffer until the whole text fits.
 */
#include "dialog_controls.h"

#include <algorithm>

namespace {

HWND Control(HWND dialog, int id) { return dialog ? GetDlgItem(dialog, id) : nullptr; }

}  // namespace

HRESULT GetControlRect(int id, RECT* out, HWND dialog) {
    HWND control = Control(dialog, id);
    if (!control || !out) return E_FAIL;
    RECT r;
    if (!GetWindowRect(control, &r)) return E_FAIL;
    // ScreenToClient converts one point at a time, so each corner is converted on its own.
    // Example: screen (100,200)-(150,220) in a dialog whose client origin is at (90,180) becomes
    // (10,20)-(60,40).
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    if (!ScreenToClient(dialog, &corners[0]) || !ScreenToClient(dialog, &corners[1])) return E_FAIL;
    *out = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    return S_OK;
}

HRESULT ShowControl(int id, int showCommand, HWND dialog) {
    HWND control = Control(dialog, id);
    if (!control) return E_FAIL;
    ShowWindow(control, showCommand);  // returns the previous state, not success
    return S_OK;
}

HRESULT EnableControl(int id, BOOL enable, HWND dialog) {
    HWND control = Control(dialog, id);
    if (!control) return E_FAIL;
    EnableWindow(control, enable);  // returns the previous state, not success
    return S_OK;
}

HRESULT MoveControl(int id, int left, int top, int right, int bottom, HWND dialog) {
    HWND control = Control(dialog, id);
    // MoveWindow takes a width and a height, so the corners become sizes. With left 10 and right
    // 10 the width is 0, and the move is refused.
    if (!control || right - left <= 0 || bottom - top <= 0) return E_FAIL;
    if (!MoveWindow(control, left, top, right - left, bottom - top, TRUE)) return E_FAIL;
    UpdateWindow(control);
    return S_OK;
}

std::wstring WindowText(HWND window) {
    if (!window) return std::wstring();
    // The length is taken before the text, which may grow in between: a read that fills the
    // whole buffer may have been cut, and is made again with more room.
    size_t room = size_t(std::max(0, GetWindowTextLengthW(window))) + 2;
    for (;;) {
        std::wstring text(room, L'\0');
        const int read = GetWindowTextW(window, &text[0], int(room));
        // A read of 0 counts as empty text, whether the window has no text or the call failed.
        if (read <= 0) return std::wstring();
        // A read that leaves a spare slot beside its NUL was not cut. With room 7, a read of 5 is
        // whole; a read of 6 fills the buffer and doubles the room to 14.
        if (size_t(read) + 1 < room) {
            text.resize(size_t(read));
            return text;
        }
        room *= 2;
    }
}

std::wstring ControlText(HWND dialog, int id) { return WindowText(Control(dialog, id)); }

raii::Bstr GetDlgItemBstr(HWND dialog, int id) {
    if (!dialog) return raii::Bstr();
    return raii::Bstr(ControlText(dialog, id).c_str());
}

LRESULT ListBoxSelectedData(HWND dialog, int id) {
    HWND list = Control(dialog, id);
    if (!list) return -1;
    const LRESULT index = SendMessageW(list, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR) return -1;
    return SendMessageW(list, LB_GETITEMDATA, index, 0);
}

int ListBoxAddWithData(HWND dialog, int id, const wchar_t* text, LPARAM data, BOOL select) {
    // Without this check a missing list box answers 0, which would read as the first index.
    HWND list = Control(dialog, id);
    if (!list) return -1;
    const LRESULT index =
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text ? text : L""));
    if (index == LB_ERR || index == LB_ERRSPACE || index < 0) return -1;
    SendMessageW(list, LB_SETITEMDATA, index, data);
    if (select) SendMessageW(list, LB_SETCURSEL, index, 0);
    return static_cast<int>(index);
}

// Scans the whole string and keeps the latest match, so "a.b.c" with '.' gives a pointer to the
// second dot.
const wchar_t* ReverseFindChar(const wchar_t* text, wchar_t ch) {
    if (!text) return nullptr;
    const wchar_t* found = nullptr;
    for (const wchar_t* p = text; *p; ++p)
        if (*p == ch) found = p;
    return found;
}
