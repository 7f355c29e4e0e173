/*
 * Registers the window class and creates the framed window whose client area is the phone screen,
 * centred on the primary monitor's work area. It then makes that client rectangle the work area of
 * this process.
 */
#include "host_window.h"

HWND CreateHostWindow(const wchar_t* className, const wchar_t* title, SIZE client,
                      WNDPROC windowProc, void* self) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = className;
    RegisterClassW(&wc);

    // The whole primary display is used when the monitor's work area cannot be read.
    RECT display{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor)) display = monitor.rcWork;
    RECT screen{0, 0, client.cx, client.cy};
    // Centring: on a work area 0..1920 wide, a client 240 wide gets left = (0 + 1920 - 240) / 2 =
    // 840.
    OffsetRect(&screen, (display.left + display.right - client.cx) / 2, (display.top + display.bottom - client.cy) / 2);

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    RECT frame = screen;
    // The rectangle grows by the caption and borders, so the client area comes out exactly
    // `client` in size. FALSE is passed because the window has no menu.
    AdjustWindowRect(&frame, style, FALSE);
    HWND window = CreateWindowExW(0, className, title, style, frame.left, frame.top, frame.right - frame.left,
                                  frame.bottom - frame.top, nullptr, nullptr, wc.hInstance, self);
    // Only this process's idea of the work area: nothing is written to the settings.
    if (window) SystemParametersInfoW(SPI_SETWORKAREA, 0, &screen, 0);
    return window;
}
