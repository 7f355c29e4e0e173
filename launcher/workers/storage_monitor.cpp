#include "storage_monitor.h"

#include <atomic>
#include <string>

#include "storage_space.h"
#include "test_hooks/test_seams.h"
#include "owners/worker_thread.h"

struct StorageMonitor::Run {
    std::atomic<int> valid{0};
    std::atomic<int> freeMb{0};
    std::atomic<int> totalMb{0};
    std::atomic<int> failures{0};
    std::atomic<bool> stopped{true};
    // Set with the stop flag so the thread does not sit out its poll interval.
    raii::UniqueHandle wake{CreateEventW(nullptr, TRUE, FALSE, nullptr)};

    void Clear() {
        valid = 0;
        freeMb = 0;
        totalMb = 0;
        failures = 0;
    }
};

namespace {

void Poll(StorageMonitor::Run& run, int mode) {
    while (!run.stopped) {
        int freeMb = 0, totalMb = 0;
        bool ok = false;
        if (mode == StorageMonitor::kStorageCard) {
            std::wstring path;
            ok = FindStorageCard(path, freeMb, totalMb);
        } else {
            ok = MainStorageSpace(freeMb, totalMb);
        }
        if (ok) {
            run.valid = 1;
            run.totalMb = totalMb;
            run.freeMb = freeMb;
            run.failures = 0;
        } else if (++run.failures > StorageMonitor::kMaxFailures) {
            run.Clear();
        }
        const DWORD interval = seams::Scaled(StorageMonitor::kPollMs);
        if (run.wake) WaitForSingleObject(run.wake.get(), interval);
        else Sleep(interval);
    }
}

}  // namespace

StorageMonitor::StorageMonitor(int mode) : mode_(mode), run_(std::make_shared<Run>()) {}

void StorageMonitor::Start(DWORD stackSize) {
    run_->Clear();
    if (thread_) return;
    auto run = std::make_shared<Run>();
    const int mode = mode_;
    thread_ = worker::CreateSuspended(stackSize, [run, mode] { Poll(*run, mode); });
    if (!thread_) return;  // the next start tries again
    run->stopped = false;
    run_ = run;
    ResumeThread(thread_.get());
}

void StorageMonitor::Stop() {
    run_->stopped = true;
    if (run_->wake) SetEvent(run_->wake.get());
    // Not waited for: a thread still inside a slow measurement holds its run and its module,
    // ends on its own and keeps writing into its own run, never into the next.
    thread_.reset();
    run_ = std::make_shared<Run>();
}

bool StorageMonitor::Stopped() const { return run_->stopped; }
bool StorageMonitor::Valid() const { return run_->valid != 0; }
int StorageMonitor::FreeMb() const { return run_->freeMb; }
int StorageMonitor::TotalMb() const { return run_->totalMb; }
int StorageMonitor::FailureCount() const { return run_->failures; }
