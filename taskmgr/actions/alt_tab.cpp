// Alt+Tab on an application button: each press brings the next shown program forward, the
// one after the last shows the home screen; the first press after a pause starts from the
// program in front. Every tick is compared as an unsigned difference, so the 49-day wrap of
// the tick count does no harm.
#include "task_manager_core.h"

#include "ce_calls/ce_window.h"
#include "test_hooks/tick_source.h"

namespace {

constexpr DWORD kRestartAfterMs = 5000;
constexpr DWORD kCaptureLastsMs = 100000;

// When the button was last pressed, for the whole process; 0 before the first press.
DWORD gLastAltTabPress = 0;

// The shell's window with the home or Today screen, and the windows it owns, to the front.
void BringHomeScreenForward() {
    CeBringWindowForward(CeGetDesktopWindow());
    gLastAltTabPress = seams::TickCount();
}

}  // namespace

int TaskManagerCore::IsKeyCaptureActive() {
    const DWORD since = settings_.GetDWORD(L"AltTabDisabled", 0);
    if (since == 0) return 0;
    return seams::TickCount() - since <= kCaptureLastsMs ? 1 : 0;
}

void TaskManagerCore::SelectForegroundTask() {
    const HWND front = GetForegroundWindow();
    if (rows_.empty() || !front) return;
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (i > 0 && !IsTaskShown(*rows_[i])) continue;
        const HWND window = i == 0 ? CeGetDesktopWindow() : rows_[i]->window;
        if (window == front) {
            selection_ = static_cast<int>(i);
            return;
        }
    }
}

int TaskManagerCore::SwitchToNextTask() {
    if (IsKeyCaptureActive()) {
        // The options dialog learns which button this is.
        settings_.SetDWORD(L"LastHotKey", settings_.GetDWORD(L"HotKey", 0));
        return 0;
    }
    const DWORD since = seams::TickCount() - gLastAltTabPress;
    bool restart = false;
    if (gLastAltTabPress != 0 && since > kRestartAfterMs && since < 0x80000000u) {
        SelectForegroundTask();
        restart = true;
    }
    gLastAltTabPress = seams::TickCount();

    if (restart && selection_ != 0) {
        selection_ = 0;  // the first press after a pause shows the home screen
        BringHomeScreenForward();
        return 1;
    }
    const int count = static_cast<int>(rows_.size());
    for (int k = 1; k < count; ++k) {
        int index = selection_ + k;
        if (index >= count) index -= count;
        if (index < 0 || index >= count) return 1;
        if (index > 0 && !IsTaskShown(*rows_[index])) continue;
        selection_ = index;
        break;
    }
    if (selection_ != 0) {
        ActivateSelected();
        gLastAltTabPress = seams::TickCount();
        return 1;
    }
    BringHomeScreenForward();
    return 1;
}
