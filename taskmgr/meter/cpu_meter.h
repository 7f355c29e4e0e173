#pragma once
// The processor load of the task manager's system cell. A spinner thread at the idle priority
// does nothing but spin; a sampler thread asks once a second how much processor time the
// spinner got: that share was idle, the rest was load. The meter runs only while the owner
// looks (a selection change switches it on, the painting pauses it after 60 seconds), and the
// named event "CpuLoadEvent" marks that a meter runs on the device, so that only one runs.
//
// The load is written by the sampler and read by the host's thread; both threads share the
// measurement with the meter, so a thread left behind by Stop never touches a freed meter.
#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>

#include "meter_thread.h"
#include "owners/raii.h"

// Where the measurement comes from: the performance counter, and a thread's kernel plus user
// time in 100-ns units. Tests give their own.
struct CpuMeterSources {
    std::function<LONGLONG()> counter;
    LONGLONG frequency = 1;
    std::function<LONGLONG(HANDLE thread)> threadTime;

    static CpuMeterSources System();
};

// The meter state of the system row: 1 paused, 2 running since `startedAt` (seams::TickCount,
// which a clock set back does not move).
struct CpuMeterState {
    int state = 1;
    DWORD startedAt = 0;
};

class CpuLoadMeasurement;

class CpuMeter {
public:
    explicit CpuMeter(CpuMeterSources sources = CpuMeterSources::System());
    virtual ~CpuMeter();
    CpuMeter(const CpuMeter&) = delete;
    CpuMeter& operator=(const CpuMeter&) = delete;

    // One sample, as the sampler takes it every second.
    void Compute();
    // S_OK when it started the threads, S_FALSE when they already run, E_FAIL when another
    // meter holds "CpuLoadEvent".
    HRESULT Start();
    // S_OK when it stopped them, S_FALSE when they were not started, E_FAIL on an exception.
    HRESULT Stop();
    // 2 switches the meter on (starting or resuming the threads), 1 pauses it (starting them
    // paused). The threads pause where they hold nothing, so a switch-on never waits for them.
    void SetCpuState(CpuMeterState& row, int state);

    int load() const;

private:
    // Under startStop_.
    HRESULT StartThreads(bool paused);

    std::shared_ptr<CpuLoadMeasurement> measurement_;
    bool started_ = false;
    MeterThread sampler_;
    MeterThread spinner_;
    raii::CriticalSection startStop_;
    raii::UniqueHandle event_;
};
