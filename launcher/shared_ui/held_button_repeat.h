#pragma once
// Auto-repeat of held buttons in the item-list dialogs: while the stylus holds one of the
// watched buttons down, its command runs again every tick once the button has been held for
// ten ticks (about 1.1 s at the 100 ms period), beside the one run that its release gives.
#include <windows.h>

#include <functional>
#include <vector>

class HeldButtonRepeat {
public:
    static constexpr UINT_PTR kTimerId = 102;
    static constexpr UINT kPeriodMs = 100;
    // Ticks a button must be held before its command repeats.
    static constexpr int kHoldTicks = 10;

    // `buttonIds`: the dialog's buttons whose commands repeat.
    explicit HeldButtonRepeat(std::vector<int> buttonIds) : buttonIds_(std::move(buttonIds)) {}

    // Starts the repeat timer on the dialog (from OnInitDialog).
    void Start(HWND dialog) const { ::SetTimer(dialog, kTimerId, kPeriodMs, nullptr); }

    // One tick, given the window that holds the mouse capture (null for none). Returns the id
    // of the button whose command runs now, or 0.
    int Tick(HWND dialog, HWND capture);

    // The dialog's WM_TIMER for kTimerId: the timer is stopped while a capture is held, the
    // held button's command is run through `run`, and the timer starts again, so that a slow
    // command never lets ticks pile up. Without a capture the timer just keeps running.
    void OnTimer(HWND dialog, const std::function<void(int buttonId)>& run);

private:
    bool IsWatchedKind(HWND dialog, HWND window, int* id) const;
    void Reset() {
        heldId_ = 0;
        ticks_ = 0;
    }

    std::vector<int> buttonIds_;
    int heldId_ = 0;  // the button being held, 0 for none
    int ticks_ = 0;   // 0 to kHoldTicks
};
