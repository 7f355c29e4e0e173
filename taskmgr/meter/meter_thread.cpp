#include "meter_thread.h"

#include "ce_thread.h"
#include "test_seams.h"
#include "worker_thread.h"

namespace {
constexpr DWORD kStackSize = 64 * 1024;
constexpr DWORD kStopWaitMs = 60000;
}  // namespace

MeterThread::~MeterThread() { Stop(); }

bool MeterThread::Create(Body body, int priority) {
    raii::Lock hold(lock_);
    auto stop = std::make_shared<std::atomic<bool>>(false);
    raii::UniqueHandle thread = worker::CreateSuspended(
        kStackSize, [stop, body = std::move(body)] { body(*stop); });
    if (!thread) return false;
    CeSetThreadPriority(thread.get(), priority);
    stop_ = std::move(stop);
    handle_ = std::move(thread);
    ResumeThread(handle_.get());
    suspended_ = false;
    return true;
}

void MeterThread::Stop() {
    raii::Lock hold(lock_);
    if (!handle_) return;
    stop_->store(true);
    if (suspended_) {
        ResumeThread(handle_.get());
        suspended_ = false;
    }
    WaitForSingleObject(handle_.get(), seams::Scaled(kStopWaitMs));
    handle_.reset();
    stop_.reset();
}

void MeterThread::Suspend() {
    raii::Lock hold(lock_);
    if (!handle_ || suspended_) return;
    if (SuspendThread(handle_.get()) != static_cast<DWORD>(-1)) suspended_ = true;
}

void MeterThread::Resume() {
    raii::Lock hold(lock_);
    if (!handle_ || !suspended_) return;
    ResumeThread(handle_.get());
    suspended_ = false;
}
