#pragma once
// Another program holding the change counter's lock, as a paused or hung writer does: a thread
// of the test takes the mutex and keeps it until this object goes, so that every raise meanwhile
// waits its kChangeCounterWaitMs and fails.
#include <windows.h>

#include "change_counter.h"
#include "owners/raii.h"

class CounterLockHeld {
public:
    CounterLockHeld()
        : taken_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          release_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        thread_.reset(CreateThread(nullptr, 0, &Hold, this, 0, nullptr));
        if (thread_) WaitForSingleObject(taken_.get(), 30000);
    }
    ~CounterLockHeld() {
        SetEvent(release_.get());
        if (thread_) WaitForSingleObject(thread_.get(), 30000);
    }
    CounterLockHeld(const CounterLockHeld&) = delete;
    CounterLockHeld& operator=(const CounterLockHeld&) = delete;
    bool held() const { return held_; }

private:
    static DWORD WINAPI Hold(void* self) {
        auto* lock = static_cast<CounterLockHeld*>(self);
        raii::UniqueHandle mutex(CreateMutexW(nullptr, FALSE, kChangeCounterMutex));
        lock->held_ = mutex && WaitForSingleObject(mutex.get(), 30000) == WAIT_OBJECT_0;
        SetEvent(lock->taken_.get());
        WaitForSingleObject(lock->release_.get(), INFINITE);
        if (lock->held_) ReleaseMutex(mutex.get());
        return 0;
    }
    raii::UniqueHandle taken_, release_, thread_;
    bool held_ = false;
};
