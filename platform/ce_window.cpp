#include "ce_window.h"

#include <initializer_list>

namespace {

BOOL CALLBACK RaiseIfOwned(HWND window, LPARAM owner) {
    if (GetWindow(window, GW_OWNER) == reinterpret_cast<HWND>(owner) && IsWindowVisible(window))
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

}  // namespace

BOOL CeSetForegroundWindow(HWND window) {
    const ULONG_PTR bits = reinterpret_cast<ULONG_PTR>(window);
    HWND target = reinterpret_cast<HWND>(bits & ~static_cast<ULONG_PTR>(1));
    const BOOL result = SetForegroundWindow(target);
    if (bits & 1) EnumWindows(&RaiseIfOwned, reinterpret_cast<LPARAM>(target));
    return result;
}

HWND CeGetDesktopWindow() {
    for (const wchar_t* screen : {kHomeScreenClass, kTodayScreenClass})
        if (HWND window = FindWindowW(screen, nullptr)) return window;
    return GetDesktopWindow();
}
