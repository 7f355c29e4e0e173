// A Today screen that ends abruptly: it loads the library named on its command line as the
// Today screen does, lets the item create its panel, refresh it and start its processor meter
// with a key, and then ends the process while the item still holds the panel. Its exit code is
// 7 when the process ends as asked.
#include <windows.h>

#include "today/today_screen.h"

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    HMODULE library = LoadLibraryW(argv[1]);
    if (!library) return 3;
    auto initialize = reinterpret_cast<InitializeCustomItemProc>(
        GetProcAddress(library, MAKEINTRESOURCEA(kInitializeCustomItemOrdinal)));
    if (!initialize) return 4;
    HWND screen = CreateWindowExW(0, L"STATIC", L"Today", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320,
                                  nullptr, nullptr, nullptr, nullptr);
    TODAYLISTITEM item{};
    item.enabled = TRUE;
    HWND window = initialize(&item, screen);
    if (!window) return 5;
    SendMessageW(window, WM_TODAYCUSTOM_QUERYREFRESHCACHE, reinterpret_cast<WPARAM>(&item), 0);
    SendMessageW(window, WM_TIMER, 100, 0);
    SendMessageW(window, WM_TODAYCUSTOM_USERNAVIGATION, VK_RIGHT, 0);
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 1500) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(10);
    }
    ExitProcess(7);
}
