// Alt+Tab on an application button: each press brings the next shown program forward, the
// one after the last shows the home screen; the first press after a pause starts from the
// program in front. Every tick is compared as an unsigned difference, so the 49-day wrap of
// the tick count does no harm.
#include "task_actions.h"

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

int TaskActions::IsKeyCaptureActive() {
    const DWORD since = core_.settings().GetDWORD(L"AltTabDisabled", 0);
    if (since == 0) return 0;
    return seams::TickCount() - since <= kCaptureLastsMs ? 1 : 0;
}

void TaskActions::SelectForegroundTask() {
    const HWND front = GetForegroundWindow();
    const auto& rows = core_.rows();
    if (rows.empty() || !front) return;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0 && !core_.IsTaskShown(*rows[i])) continue;
        const HWND window = i == 0 ? CeGetDesktopWindow() : rows[i]->window;
        if (window == front) {
            core_.set_selection(static_cast<int>(i));
            return;
        }
    }
}

int TaskActions::SwitchToNextTask() {
    SettingsKey& settings = core_.settings();
    if (IsKeyCaptureActive()) {
        // The options dialog learns which button this is; a write that fails leaves it
        // waiting, and the press's caller learns why.
        const LONG stored = settings.SetDWORD(L"LastHotKey", settings.GetDWORD(L"HotKey", 0));
        if (stored != ERROR_SUCCESS) throw ComError(HRESULT_FROM_WIN32(stored));
        return 0;
    }
    const DWORD since = seams::TickCount() - gLastAltTabPress;
    bool restart = false;
    if (gLastAltTabPress != 0 && since > kRestartAfterMs && since < 0x80000000u) {
        SelectForegroundTask();
        restart = true;
    }
    gLastAltTabPress = seams::TickCount();

    if (restart && core_.selection() != 0) {
        core_.set_selection(0);  // the first press after a pause shows the home screen
        BringHomeScreenForward();
        return 1;
    }
    const auto& rows = core_.rows();
    const int count = static_cast<int>(rows.size());
    const int from = core_.selection();
    for (int k = 1; k < count; ++k) {
        int index = from + k;
        if (index >= count) index -= count;
        if (index < 0 || index >= count) return 1;
        if (index > 0 && !core_.IsTaskShown(*rows[index])) continue;
        core_.set_selection(index);
        break;
    }
    if (core_.selection() != 0) {
        ActivateSelected();
        gLastAltTabPress = seams::TickCount();
        return 1;
    }
    BringHomeScreenForward();
    return 1;
}
