/*
 * Decides on each timer tick which held button, if any, repeats. OnTimer reads the mouse capture,
 * and Tick checks that the capture is a watched child of the dialog and counts ticks on that
 * button. Reset clears the count when the capture goes or moves off a watched button.
 */
#include "held_button_repeat.h"

#include <algorithm>

bool HeldButtonRepeat::IsWatchedKind(HWND dialog, HWND window, int* id) const {
    if (!window || ::GetParent(window) != dialog) return false;
    *id = ::GetDlgCtrlID(window);
    return std::find(buttonIds_.begin(), buttonIds_.end(), *id) != buttonIds_.end();
}

int HeldButtonRepeat::Tick(HWND dialog, HWND capture) {
    int id = 0;
    if (!IsWatchedKind(dialog, capture, &id)) {
        Reset();
        return 0;
    }
    if (id != heldId_) {
        heldId_ = id;
        ticks_ = 0;
        return 0;
    }
    // The count stops at kHoldTicks, so it cannot overflow however long the button is held, and
    // every later tick returns the id.
    if (ticks_ < kHoldTicks) ++ticks_;
    return ticks_ >= kHoldTicks ? id : 0;
}

void HeldButtonRepeat::OnTimer(HWND dialog, const std::function<void(int)>& run) {
    HWND capture = ::GetCapture();
    if (!capture) {
        Reset();
        return;
    }
    ::KillTimer(dialog, kTimerId);
    if (const int id = Tick(dialog, capture)) run(id);
    Start(dialog);
}
