#include "ce_calls/ce_window_list.h"

#include <cwchar>
#include <unordered_map>
#include <vector>

#include "owners/raii.h"

namespace {

// The class of the default IME windows that Wine makes.
constexpr wchar_t kImeClass[] = L"IME";

// A window gone before it was asked has no class, and is handed over as any other.
bool IsImeWindow(HWND window) {
    wchar_t name[8] = {};
    return GetClassNameW(window, name, 8) > 0 && wcscmp(name, kImeClass) == 0;
}

BOOL CALLBACK Collect(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

}  // namespace

BOOL WINAPI CeEnumWindows(WNDENUMPROC take, LPARAM param) {
    std::vector<HWND> windows;
    // Named, the thread's desktop lists its top-level windows alone; without a name the
    // message-only windows would come too.
    if (!EnumDesktopWindows(GetThreadDesktop(GetCurrentThreadId()), &Collect,
                            reinterpret_cast<LPARAM>(&windows)))
        return FALSE;
    // Whether each window of the last listing is an IME window: a window keeps its class for
    // its life, and asking another program's window for it is a round trip to the window
    // manager. Shared by every thread that lists; the lock is not held across `take`.
    static raii::CriticalSection lock;
    static std::unordered_map<HWND, bool> imeByWindow;
    std::vector<HWND> phone;
    phone.reserve(windows.size());
    {
        raii::Lock hold(lock);
        // Only the windows listed now are remembered: a gone window's entry goes with it.
        std::unordered_map<HWND, bool> now;
        now.reserve(windows.size());
        for (HWND window : windows) {
            const auto known = imeByWindow.find(window);
            const bool ime = known != imeByWindow.end() ? known->second : IsImeWindow(window);
            now.emplace(window, ime);
            if (!ime) phone.push_back(window);
        }
        imeByWindow.swap(now);
    }
    for (HWND window : phone)
        if (!take(window, param)) break;
    return TRUE;
}
