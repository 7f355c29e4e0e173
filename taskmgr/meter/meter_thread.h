#pragma once
// One of the processor meter's two threads. It runs its body until told to stop by a flag,
// and can be suspended and resumed. The flag is shared with the thread, so a thread that does
// not end within the bounded wait of Stop is left behind safely: it ends by itself when it
// next looks at the flag, holding what it uses.
#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>

#include "raii.h"

class MeterThread {
public:
    using Body = std::function<void(const std::atomic<bool>& stop)>;

    MeterThread() = default;
    ~MeterThread();
    MeterThread(const MeterThread&) = delete;
    MeterThread& operator=(const MeterThread&) = delete;

    // Creates the thread with a 64 KB stack and the target's `priority`, then lets it run.
    // False when it could not be created.
    bool Create(Body body, int priority);
    // Sets the flag (resuming a suspended thread so that it can see it), waits up to 60000 ms
    // (seams::Scaled) for the thread to end and closes the handle.
    void Stop();
    void Suspend();
    void Resume();

    HANDLE handle() const { return handle_.get(); }
    bool suspended() const { return suspended_; }

private:
    raii::CriticalSection lock_;
    std::shared_ptr<std::atomic<bool>> stop_;
    bool suspended_ = false;
    raii::UniqueHandle handle_;
};
