#include "ce_calls/ce_window.h"

#include <cwchar>
#include <initializer_list>

#include "ce_calls/window_no_wait.h"

namespace {

BOOL CALLBACK RaiseIfOwned(HWND window, LPARAM owner) {
    // Asynchronous: the pop-up's program may not be answering.
    if (GetWindow(window, GW_OWNER) == reinterpret_cast<HWND>(owner) && IsWindowVisible(window))
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
    return TRUE;
}

// The system's dialog class, which dialogs and message boxes have.
constexpr wchar_t kDialogClass[] = L"#32770";

bool IsDialog(HWND window) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    return wcscmp(className, kDialogClass) == 0;
}

}  // namespace

HWND CeRunningDialogOf(HWND window) {
    struct Search {
        DWORD thread;
        HWND enabled;
        HWND visible;
    } search{GetWindowThreadProcessId(window, nullptr), nullptr, nullptr};
    // Among every top-level window, since the caller usually runs in another process than
    // the dialog. EnumWindows walks from the top of the Z order down.
    EnumWindows(
        [](HWND candidate, LPARAM lParam) -> BOOL {
            Search& s = *reinterpret_cast<Search*>(lParam);
            if (GetWindowThreadProcessId(candidate, nullptr) != s.thread ||
                !IsWindowVisible(candidate) || !IsDialog(candidate))
                return TRUE;
            if (!s.visible) s.visible = candidate;
            if (!IsWindowEnabled(candidate)) return TRUE;
            s.enabled = candidate;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (search.enabled) return search.enabled;
    return search.visible ? search.visible : window;
}

void CeBringRunningDialogForward(HWND window) {
    const HWND running = CeRunningDialogOf(window);
    if (running == window) {
        CeBringWindowForward(window);
        return;
    }
    // Shown where it lies: over the running one it would cover what takes the input.
    if (!IsWindowVisible(window))
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_SHOWWINDOW | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE |
                         SWP_ASYNCWINDOWPOS);
    CeSetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<ULONG_PTR>(running) | 1));
}

BOOL CeSetForegroundWindow(HWND window) {
    const ULONG_PTR bits = reinterpret_cast<ULONG_PTR>(window);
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
