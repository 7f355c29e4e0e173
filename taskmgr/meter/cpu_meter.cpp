#include "cpu_meter.h"

#include <algorithm>
#include <exception>

#include "ce_calls/ce_thread.h"
#include "test_hooks/tick_source.h"

namespace {

constexpr wchar_t kMeterEventName[] = L"CpuLoadEvent";
constexpr DWORD kSamplePeriodMs = 1000;

LONGLONG SystemCounter() {
    LARGE_INTEGER value{};
    QueryPerformanceCounter(&value);
    return value.QuadPart;
}

LONGLONG SystemThreadTime(HANDLE thread) {
    FILETIME creation{}, exit{}, kernel{}, user{};
    if (!thread || !GetThreadTimes(thread, &creation, &exit, &kernel, &user)) return 0;
    const auto units = [](const FILETIME& t) {
        return static_cast<LONGLONG>(ULARGE_INTEGER{{t.dwLowDateTime, t.dwHighDateTime}}.QuadPart);
    };
    return units(kernel) + units(user);
}

}  // namespace

CpuMeterSources CpuMeterSources::System() {
    CpuMeterSources sources;
    sources.counter = SystemCounter;
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    sources.frequency = frequency.QuadPart > 0 ? frequency.QuadPart : 1;
    sources.threadTime = SystemThreadTime;
    return sources;
}

// What the sampler measures with and what it measures: shared by the meter and its sampler.
// The readings are taken outside the lock, which guards only the arithmetic: the host's thread
// never waits for a reading of the sampler's.
class CpuLoadMeasurement {
public:
    explicit CpuLoadMeasurement(CpuMeterSources sources) : sources_(std::move(sources)) {}

    // The spinner whose time counts as idle; the measurement keeps its own handle.
    void WatchSpinner(HANDLE spinner) {
        std::shared_ptr<raii::UniqueHandle> copy;
        HANDLE duplicate = nullptr;
        if (spinner && DuplicateHandle(GetCurrentProcess(), spinner, GetCurrentProcess(),
                                       &duplicate, 0, FALSE, DUPLICATE_SAME_ACCESS))
            copy = std::make_shared<raii::UniqueHandle>(duplicate);
        raii::Lock hold(lock_);
        spinner_ = std::move(copy);
    }

    // Baselines of a run that begins now: the first sample measures only from here, not
    // since the process started or since the threads were paused.
    void TakeBaselines() {
        const LONGLONG now = sources_.counter();
        const LONGLONG spinnerTime = SpinnerTime();
        raii::Lock hold(lock_);
        ++baselines_;  // a sample whose readings began before this one is void
        lastCounter_ = now;
        lastSpinnerTime_ = spinnerTime;
    }

    void Compute() {
        unsigned baselines = 0;
        {
            raii::Lock hold(lock_);
            baselines = baselines_;
        }
        const LONGLONG now = sources_.counter();
        const LONGLONG spinnerTime = SpinnerTime();
        raii::Lock hold(lock_);
        if (baselines != baselines_) return;
        const LONGLONG elapsedMs = (now - lastCounter_) * 1000 / sources_.frequency;
        if (elapsedMs == 0) return;  // nothing to divide by: the load stands
        const LONGLONG busyMs = (spinnerTime - lastSpinnerTime_) / 10000;
        const LONGLONG idle = busyMs * 100 / elapsedMs;
        lastSpinnerTime_ = spinnerTime;
        lastCounter_ = now;
        load_.store(static_cast<int>(std::clamp<LONGLONG>(100 - idle, 0, 100)));
    }

    int load() const { return load_.load(); }

private:
    // Read outside the lock; the handle stays open while it is read.
    LONGLONG SpinnerTime() {
        std::shared_ptr<raii::UniqueHandle> spinner;
        {
            raii::Lock hold(lock_);
            spinner = spinner_;
        }
        return sources_.threadTime(spinner ? spinner->get() : nullptr);
    }

    raii::CriticalSection lock_;
    const CpuMeterSources sources_;
    std::shared_ptr<raii::UniqueHandle> spinner_;
    unsigned baselines_ = 0;
    LONGLONG lastCounter_ = 0;
    LONGLONG lastSpinnerTime_ = 0;
    std::atomic<int> load_{0};
};

CpuMeter::CpuMeter(CpuMeterSources sources)
    : measurement_(std::make_shared<CpuLoadMeasurement>(std::move(sources))) {}

// Nothing is left to tell of a failed stop: its threads hold only what they share with it.
CpuMeter::~CpuMeter() { static_cast<void>(Stop()); }

void CpuMeter::Compute() { measurement_->Compute(); }

int CpuMeter::load() const { return measurement_->load(); }


HRESULT CpuMeter::Start() {
    raii::Lock hold(startStop_);
    return StartThreads(false);
}

HRESULT CpuMeter::StartThreads(bool paused) {
    if (started_) return S_FALSE;
    // Created, not opened first: of two meters starting together exactly one makes the event.
    raii::UniqueHandle event(CreateEventW(nullptr, FALSE, FALSE, kMeterEventName));
    if (!event || GetLastError() == ERROR_ALREADY_EXISTS) return E_FAIL;
    event_ = std::move(event);

    spinner_.Create(
        [](const MeterThreadSignals& signals) {
            while (!signals.stopping())
                if (signals.pausing()) signals.WaitWhilePaused();
        },
        CE_THREAD_PRIORITY_IDLE, paused);
    measurement_->WatchSpinner(spinner_.handle());
    measurement_->TakeBaselines();
    sampler_.Create(
        [measurement = measurement_](const MeterThreadSignals& signals) {
            while (!signals.stopping()) {
                signals.WaitWhilePaused();
                // A pause or a stop cuts the sleep short; a resumed sampler sleeps a whole
                // period from the new baselines.
                if (signals.Sleep(kSamplePeriodMs)) measurement->Compute();
            }
        },
        CE_THREAD_PRIORITY_NORMAL, paused);
    started_ = true;
    return S_OK;
}

HRESULT CpuMeter::Stop() {
    try {
        raii::Lock hold(startStop_);
        if (!started_) return S_FALSE;
        spinner_.Stop();
        sampler_.Stop();
        event_.reset();
        started_ = false;
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

void CpuMeter::SetCpuState(CpuMeterState& row, int state) {
    // Neither branch waits for the threads: they pause and resume by themselves.
    if (state == 2) {
        row.state = 2;
        {
            raii::Lock hold(startStop_);
            if (started_) {
                // A paused spinner got nothing: the first sample measures from now on.
                if (spinner_.paused()) measurement_->TakeBaselines();
                spinner_.Resume();
                sampler_.Resume();
            } else {
                // Another meter of the device holds the event: the load stays as it was and
                // the panel shows it, as it does any load.
                static_cast<void>(StartThreads(false));
            }
        }
        row.startedAt = seams::TickCount();
    } else if (state == 1) {
        row.state = 1;
        raii::Lock hold(startStop_);
        // A meter that never ran starts its threads paused.
        if (!started_) {
            static_cast<void>(StartThreads(true));  // as above
            return;
        }
        spinner_.Pause();
        sampler_.Pause();
    }
}
