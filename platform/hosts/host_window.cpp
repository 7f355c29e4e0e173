#include "host_window.h"

HWND CreateHostWindow(const wchar_t* className, const wchar_t* title, SIZE client,
                      WNDPROC windowProc, void* self) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = className;
    RegisterClassW(&wc);

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    RECT frame{0, 0, client.cx, client.cy};
    AdjustWindowRect(&frame, style, FALSE);
    return CreateWindowExW(0, className, title, style, CW_USEDEFAULT, CW_USEDEFAULT,
                           frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                           wc.hInstance, self);
}
