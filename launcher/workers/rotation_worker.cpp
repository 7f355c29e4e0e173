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
    thread_ = worker::CreateSuspended(stackSize, [stopped, target] { Rotate(stopped, target); });
    if (!thread_) return;  // the next start tries again
    *stopped = 0;
    stopped_ = stopped;
    ResumeThread(thread_.get());
}

void RotationWorker::Stop() {
    *stopped_ = 1;
    if (!thread_) return;
    WaitForSingleObject(thread_.get(), seams::Scaled(kStopWaitMs));
    thread_.reset();
}
