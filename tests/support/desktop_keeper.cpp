// Brings up the test prefix's desktop before a test program starts, and holds it for the run.
// A program that itself starts the desktop process and finds it not ready in time gets no
// display driver for the rest of its life: every window it creates fails. scripts/wine-test.sh
// runs this first, waits for its word and tries again when the desktop did not come up.
// Prints "ready" once a top-level window can be made (it is destroyed at once, so no test sees
// it), then sleeps until the prefix's server ends it; prints "no desktop" and ends with 1
// otherwise.
#include <windows.h>

#include <cstdio>

int wmain() {
    HWND probe = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!probe) {
        std::printf("no desktop\n");
        std::fflush(stdout);
        return 1;
    }
    DestroyWindow(probe);
    std::printf("ready\n");
    std::fflush(stdout);
    Sleep(INFINITE);
    return 0;
}
