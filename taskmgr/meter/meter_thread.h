#pragma once
// One of the processor meter's two threads. It runs its body until told to stop, and is
// paused and resumed by signals its body looks at and waits on where it holds nothing (no
// lock, no loader work), never by suspending it wherever it stands. The signals are shared
// with the thread, so a thread is left behind safely when it is stopped: it ends by itself
// when it next looks at them, holding what it uses and its module.
#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>

#include "owners/raii.h"

// What a meter thread's body looks at and waits on.
class MeterThreadSignals {
public:
    MeterThreadSignals();
    MeterThreadSignals(const MeterThreadSignals&) = delete;
    MeterThreadSignals& operator=(const MeterThreadSignals&) = delete;

    bool stopping() const { return stop_.load(); }
    // Cheap enough to ask in a spinning loop.
    bool pausing() const { return pause_.load(std::memory_order_relaxed); }
    // Returns at once unless paused; else waits until resumed or stopped.
    void WaitWhilePaused() const;
    // Waits `ms`; false when a pause or a stop cut it short.
    bool Sleep(DWORD ms) const;

private:
    friend class MeterThread;
    void Set(bool pause, bool stop);

    std::atomic<bool> stop_{false};
    std::atomic<bool> pause_{false};
    raii::UniqueHandle running_;    // set unless paused (and once stopping)
    raii::UniqueHandle interrupt_;  // set while paused or stopping
};

class MeterThread {
public:
    using Body = std::function<void(const MeterThreadSignals& signals)>;

    MeterThread() = default;
    ~MeterThread();
    MeterThread(const MeterThread&) = delete;
    MeterThread& operator=(const MeterThread&) = delete;

    // Creates the thread with a 64 KB stack and the target's `priority` and lets it run, or
    // with `paused` lets it go only as far as its first look at the pause. False when it
    // could not be created.
    bool Create(Body body, int priority, bool paused);
    // Tells the thread to stop (a paused one too) and closes the handle without waiting for
    // the thread, which ends on its own.
    void Stop();
    // Neither waits for the thread.
    void Pause();
    void Resume();

    HANDLE handle() const { return handle_.get(); }
    bool paused() const { return paused_; }

private:
    raii::CriticalSection lock_;
    std::shared_ptr<MeterThreadSignals> signals_;
    bool paused_ = false;
    raii::UniqueHandle handle_;
};
