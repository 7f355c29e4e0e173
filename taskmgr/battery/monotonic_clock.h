#pragma once
// Milliseconds on the tick count, counted on past its wrap after 49 days. Durations measured on
// it stay right when the owner, the time zone or the network sets the wall clock back or
// forward. It must be read at least once in 49 days, as the task manager's refresh does every
// second.
#include <windows.h>

#include "test_hooks/tick_source.h"

class MonotonicClock {
public:
    // The first reading is the tick count itself; later ones count on from it.
    LONGLONG Now() const {
        const DWORD tick = seams::TickCount();
        if (!started_) {
            started_ = true;
            last_ = tick;
            elapsed_ = tick;
        }
        elapsed_ += static_cast<DWORD>(tick - last_);
        last_ = tick;
        return elapsed_;
    }

private:
    mutable bool started_ = false;
    mutable DWORD last_ = 0;
    mutable LONGLONG elapsed_ = 0;
};
