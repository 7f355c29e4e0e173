#pragma once
// Turns the display on a thread of its own: the orientation change can block for seconds.
// One run per rotation action; the action stops the previous run before it starts the next,
// which turns once the previous one has ended.
#include <windows.h>

#include <atomic>
#include <memory>

#include "owners/raii.h"

class RotationWorker {
public:
    static constexpr DWORD kStackSize = 64 * 1024;
    // How long a run waits for the one before it to end.
    static constexpr DWORD kPreviousWaitMs = 60000;
    static constexpr DWORD kSettleMs = 2000;

    RotationWorker() = default;
    ~RotationWorker() { Stop(); }
    RotationWorker(const RotationWorker&) = delete;
    RotationWorker& operator=(const RotationWorker&) = delete;

    // The orientation the next run sets: 0, 1 (90), 2 (180) or 4 (270 degrees).
    void SetTarget(int orientation) { target_ = orientation; }
    int Target() const { return target_; }

    // Nothing when a thread exists; otherwise one run at default priority, which first waits
    // up to kPreviousWaitMs for the run that the last stop let go.
    void Start(DWORD stackSize = kStackSize);
    // Raises the stop flag and lets the run go without waiting for it.
    void Stop();
    bool Stopped() const { return *stopped_ != 0; }

private:
    int target_ = 0;
    // Each run has its own flag, shared with its thread; a forgotten run keeps its own.
    std::shared_ptr<std::atomic<int>> stopped_ = std::make_shared<std::atomic<int>>(1);
    raii::UniqueHandle thread_;
    raii::UniqueHandle previous_;  // the run that the last stop let go
};
