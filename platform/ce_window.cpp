/*
 * Brings windows to the front without waiting on their programs. A handle with its lowest bit set
 * makes CeSetForegroundWindow also raise each visible window the target owns, which
 * CeBringWindowForward uses before showing and enabling through the no-wait calls.
 */
#include "ce_window.h"

#include <initializer_list>

#include "window_no_wait.h"

namespace {

BOOL CALLBACK RaiseIfOwned(HWND window, LPARAM owner) {
    // Asynchronous: the pop-up's program may not be answering.
    if (GetWindow(window, GW_OWNER) == reinterpret_cast<HWND>(owner) && IsWindowVisible(window))
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
    return TRUE;
}

}  // namespace

BOOL CeSetForegroundWindow(HWND window) {
    const ULONG_PTR bits = reinterpret_cast<ULONG_PTR>(window);
    // The flag bit is cleared so that the system gets the real handle.
    HWND target = reinterpret_cast<HWND>(bits & ~static_cast<ULONG_PTR>(1));
    const BOOL result = SetForegroundWindow(target);
    if (bits & 1) EnumWindows(&RaiseIfOwned, reinterpret_cast<LPARAM>(target));
    return result;
}

void CeBringWindowForward(HWND window) {
    CeSetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<ULONG_PTR>(window) | 1));
    ShowWindowNoWait(window, SW_SHOWNORMAL);
    EnableWindowNoWait(window, true);
}

HWND CeGetDesktopWindow() {
    for (const wchar_t* screen : {kHomeScreenClass, kTodayScreenClass})
        if (HWND window = FindWindowW(screen, nullptr)) return window;
    return GetDesktopWindow();
}
