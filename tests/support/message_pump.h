#pragma once
// The message pumping that tests need while a window's timers run: this thread's messages
// dispatched for a time, or until a condition holds.
#include <windows.h>

// When a pump looks at its condition: once the queue is empty, or after every message (for a
// window whose timer is due again by the time its last tick is handled, a fill in slices,
// which never leaves the queue empty).
enum class PumpLook { WhenEmpty, AfterEach };

// Dispatches this thread's messages for `milliseconds`, or until `done` answers true.
template <typename Done>
bool PumpUntil(DWORD milliseconds, Done done, PumpLook look = PumpLook::WhenEmpty) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > milliseconds) return false;
        MSG msg;
        bool dispatched = false;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
            dispatched = true;
            if (look == PumpLook::AfterEach) break;
        }
        if (look == PumpLook::WhenEmpty) Sleep(10);
        else if (!dispatched) Sleep(1);
    }
    return true;
}

// The same, looking at `done` after every message.
template <typename Done>
bool PumpEachUntil(DWORD milliseconds, Done done) {
    return PumpUntil(milliseconds, done, PumpLook::AfterEach);
}

// Dispatches this thread's messages for `milliseconds`.
inline void PumpFor(DWORD milliseconds) {
    PumpUntil(milliseconds, [] { return false; });
}
