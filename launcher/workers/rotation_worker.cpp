#include "rotation_worker.h"

#include "device/ce_display.h"
#include "test_hooks/test_seams.h"
#include "owners/worker_thread.h"

namespace {

void Rotate(const std::shared_ptr<std::atomic<int>>& stopped, int target) {
    if (*stopped) return;
    CeDevMode mode{};
    mode.dmSize = sizeof(mode);
    mode.dmFields = CE_DM_DISPLAYORIENTATION;
    mode.dmDisplayOrientation = static_cast<DWORD>(target);
    CeChangeDisplaySettingsEx(nullptr, &mode, nullptr, 0, nullptr);
    // The shell redraws everything after a turn; the next turn waits for that.
    seams::Wait(RotationWorker::kSettleMs);
}

}  // namespace

void RotationWorker::Start(DWORD stackSize) {
    if (thread_) return;
    auto stopped = std::make_shared<std::atomic<int>>(1);
    const int target = target_;
    auto previous = std::make_shared<raii::UniqueHandle>(std::move(previous_));
    thread_ = worker::CreateSuspended(stackSize, [stopped, target, previous] {
        // The run before, which the last stop let go, turns first: this one waits for it here,
        // on its own thread, never on the host's.
        if (*previous) WaitForSingleObject(previous->get(), seams::Scaled(kPreviousWaitMs));
        previous->reset();
        Rotate(stopped, target);
    });
    if (!thread_) {
        previous_ = std::move(*previous);  // the next start tries again
        return;
    }
    *stopped = 0;
    stopped_ = stopped;
    ResumeThread(thread_.get());
}

void RotationWorker::Stop() {
    *stopped_ = 1;
    // Not waited for: a run still turning or settling holds its flag and its module and ends
    // on its own; the next run waits for it.
    if (thread_) previous_ = std::move(thread_);
}
