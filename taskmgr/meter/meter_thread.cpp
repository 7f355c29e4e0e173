#include "meter_thread.h"

#include "ce_calls/ce_thread.h"
#include "owners/worker_thread.h"

namespace {
constexpr DWORD kStackSize = 64 * 1024;
}  // namespace

MeterThreadSignals::MeterThreadSignals()
    : running_(CreateEventW(nullptr, TRUE, TRUE, nullptr)),
      interrupt_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

void MeterThreadSignals::WaitWhilePaused() const {
    if (pause_.load() && !stop_.load()) WaitForSingleObject(running_.get(), INFINITE);
}

bool MeterThreadSignals::Sleep(DWORD ms) const {
    return WaitForSingleObject(interrupt_.get(), ms) == WAIT_TIMEOUT;
}

// The events first, the flags after: a body that sees a flag finds its event already set.
void MeterThreadSignals::Set(bool pause, bool stop) {
    if (pause && !stop) {
        ResetEvent(running_.get());
        SetEvent(interrupt_.get());
    } else if (stop) {
        SetEvent(running_.get());
        SetEvent(interrupt_.get());
    } else {
        ResetEvent(interrupt_.get());
        SetEvent(running_.get());
    }
    pause_.store(pause);
    stop_.store(stop);
}

MeterThread::~MeterThread() { Stop(); }

bool MeterThread::Create(Body body, int priority, bool paused) {
    raii::Lock hold(lock_);
    auto signals = std::make_shared<MeterThreadSignals>();
    if (!signals->running_ || !signals->interrupt_) return false;
    signals->Set(paused, false);
    raii::UniqueHandle thread = worker::CreateSuspended(
        kStackSize, [signals, body = std::move(body)] { body(*signals); });
    if (!thread) return false;
    CeSetThreadPriority(thread.get(), priority);
    signals_ = std::move(signals);
    handle_ = std::move(thread);
    // Resumed once from its creation, before it ran a single instruction.
    ResumeThread(handle_.get());
    paused_ = paused;
    return true;
}

void MeterThread::Stop() {
    raii::Lock hold(lock_);
    if (!handle_) return;
    signals_->Set(false, true);
    paused_ = false;
    // Not waited for: an idle-priority spinner gets no time on a busy phone. The thread holds
    // its signals and its module and ends at its next look at them.
    handle_.reset();
    signals_.reset();
}

void MeterThread::Pause() {
    raii::Lock hold(lock_);
    if (!handle_ || paused_) return;
    signals_->Set(true, false);
    paused_ = true;
}

void MeterThread::Resume() {
    raii::Lock hold(lock_);
    if (!handle_ || !paused_) return;
    signals_->Set(false, false);
    paused_ = false;
}
