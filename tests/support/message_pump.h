#pragma once
// The message pumping that tests need while a window's timers run: this thread's messages
// dispatched for a time, or until a condition holds.
#include <windows.h>

// Dispatches this thread's messages for `milliseconds`, or until `done` answers true.
template <typename Done>
bool PumpUntil(DWORD milliseconds, Done done) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > milliseconds) return false;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(10);
    }
    return true;
}

// The same, looking at `done` after every message: a window whose timer is due again by the
// time its last tick is handled (a fill in slices) never leaves the queue empty.
template <typename Done>
bool PumpEachUntil(DWORD milliseconds, Done done) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > milliseconds) return false;
        MSG msg;
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        } else {
            Sleep(1);
        }
    }
    return true;
}

// Dispatches this thread's messages for `milliseconds`.
inline void PumpFor(DWORD milliseconds) {
    PumpUntil(milliseconds, [] { return false; });
}
