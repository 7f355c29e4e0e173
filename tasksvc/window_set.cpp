/*
 * Builds the map of visible top-level windows to their process ids, which the task service
 * compares between refreshes, and compares two such maps. The enumeration can be swapped for
 * tests; a known map lets windows already seen keep their recorded process id.
 */
#include "window_set.h"

#include "ce_calls/ce_window_list.h"

namespace {

WindowEnumeration gEnumerate = nullptr;

struct Collect {
    const WindowMap* known;
    WindowMap* fresh;
};

BOOL CALLBACK AddVisibleWindow(HWND window, LPARAM param) {
    Collect& collect = *reinterpret_cast<Collect*>(param);
    const ULONG handle = static_cast<ULONG>(reinterpret_cast<ULONG_PTR>(window));
    // A top-level window is visible by its own style: its parent, the desktop, always is.
    // Reading the style alone spares asking for the window's parents on every refresh.
    const bool visible = (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
    // The none values and hidden windows are left out.
    if (handle == 0 || handle == 0xFFFFFFFFu || !visible) return TRUE;
    const auto known = collect.known->find(handle);
    DWORD pid = 0;
    if (known != collect.known->end())
        pid = known->second;
    else
        GetWindowThreadProcessId(window, &pid);
    (*collect.fresh)[handle] = pid;
    // TRUE keeps the enumeration going.
    return TRUE;
}

}  // namespace

void SetWindowEnumerationForTests(WindowEnumeration enumerate) { gEnumerate = enumerate; }

BOOL ReadVisibleWindows(const WindowMap& known, WindowMap* fresh) {
    fresh->clear();
    Collect collect = {&known, fresh};
    // Without a test enumeration CeEnumWindows runs; its result is the caller's success flag.
    const WindowEnumeration enumerate = gEnumerate ? gEnumerate : &CeEnumWindows;
    return enumerate(AddVisibleWindow, reinterpret_cast<LPARAM>(&collect));
}

// Equal sizes plus every fresh entry found with the same pid means the same set; a handle whose
// owner changed counts as a change.
bool SameWindowSet(const WindowMap& stored, const WindowMap& fresh) {
    if (stored.size() != fresh.size()) return false;
    for (const auto& [window, pid] : fresh) {
        const auto found = stored.find(window);
        if (found == stored.end() || found->second != pid) return false;
    }
    return true;
}
