// The processor meter: its arithmetic on a counter and thread times the test sets, and its
// threads, which start, pause, resume and stop for real.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "child_process.h"
#include "cpu_meter.h"
#include "running_program.h"
#include "thread_census.h"

namespace {

// Set on the threads that play the host's: their readings are never held.
thread_local bool tHostThread = false;

// A counter in milliseconds and a spinner time in 100-ns units, both moved by the test.
struct FakeClock {
    std::atomic<LONGLONG> counterMs{0};
    std::atomic<LONGLONG> spinnerUnits{0};
    // While set, a reading of the counter by the meter's sampler waits for `release`
    // (signalled by the test).
    std::atomic<bool> holdReadings{false};
    std::atomic<int> samplerReadings{0};
    raii::UniqueHandle entered{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    raii::UniqueHandle release{CreateEventW(nullptr, TRUE, FALSE, nullptr)};

    void Advance(LONGLONG elapsedMs, LONGLONG spinnerMs) {
        counterMs += elapsedMs;
        spinnerUnits += spinnerMs * 10000;
    }
};

CpuMeterSources SourcesOf(const std::shared_ptr<FakeClock>& clock) {
    CpuMeterSources sources;
    sources.frequency = 1000;
    sources.counter = [clock] {
        if (tHostThread) return clock->counterMs.load();
        ++clock->samplerReadings;
        if (clock->holdReadings) {
            SetEvent(clock->entered.get());
            WaitForSingleObject(clock->release.get(), INFINITE);
        }
        return clock->counterMs.load();
    };
    sources.threadTime = [clock](HANDLE) { return clock->spinnerUnits.load(); };
    return sources;
}

class CpuMeterTest : public testing::Test {
protected:
    void SetUp() override { tHostThread = true; }

    std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>();
};

TEST_F(CpuMeterTest, LoadIsTheShareTheSpinnerDidNotGet) {
    CpuMeter meter(SourcesOf(clock_));
    struct Row {
        LONGLONG elapsedMs, spinnerMs;
        int load;
    } rows[] = {
        {1000, 1000, 0},   // the spinner got everything: idle
        {1000, 0, 100},    // starved: full load
        {1000, 250, 75},
        {1000, 1500, 0},   // a measured idle share above 100 counts as idle
        {2000, 1000, 50},
        {0, 300, 50},      // no time passed: the load stands
        {1000, 0, 70},     // the spinner's 300 ms of that call count in the next sample
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.elapsedMs << " ms, spinner " << r.spinnerMs);
        clock_->Advance(r.elapsedMs, r.spinnerMs);
        meter.Compute();
        EXPECT_EQ(r.load, meter.load());
    }
}

TEST_F(CpuMeterTest, TheFirstSampleMeasuresFromTheStartOnly) {
    clock_->counterMs = 5000000;  // the device has been up for an hour and more
    CpuMeter meter(SourcesOf(clock_));
    CpuMeterState row;
    meter.SetCpuState(row, 2);
    EXPECT_EQ(2, row.state);
    clock_->Advance(1000, 1000);
    meter.Compute();
    EXPECT_EQ(0, meter.load());  // idle, not the 100 % of a sample since the counter's zero

    // Paused for 100 seconds, during which the spinner got nothing, then switched on again.
    meter.SetCpuState(row, 1);
    clock_->Advance(100000, 0);
    meter.SetCpuState(row, 2);
    clock_->Advance(1000, 1000);
    meter.Compute();
    EXPECT_EQ(0, meter.load());
    EXPECT_EQ(S_OK, meter.Stop());
}

TEST_F(CpuMeterTest, AnotherMetersEventMakesStartFailWithoutThreads) {
    raii::UniqueHandle other(CreateEventW(nullptr, FALSE, FALSE, L"CpuLoadEvent"));
    ASSERT_TRUE(other);
    const std::set<DWORD> before = ThreadsOfThisProcess();
    CpuMeter meter(SourcesOf(clock_));
    EXPECT_EQ(E_FAIL, meter.Start());
    CpuMeterState row;
    meter.SetCpuState(row, 2);  // still shown as running, with the load it had
    EXPECT_EQ(2, row.state);
    EXPECT_TRUE(ThreadsSince(before).empty());
    EXPECT_EQ(S_FALSE, meter.Stop());

    other.reset();
    EXPECT_EQ(S_OK, meter.Start());
    EXPECT_EQ(S_FALSE, meter.Start());
    CpuMeter second(SourcesOf(clock_));
    EXPECT_EQ(E_FAIL, second.Start());
    EXPECT_EQ(S_OK, meter.Stop());
    EXPECT_EQ(S_FALSE, meter.Stop());
    EXPECT_EQ(S_OK, second.Start());
}

TEST_F(CpuMeterTest, OfTwoMetersStartingTogetherOneRuns) {
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        CpuMeter first(SourcesOf(clock_)), second(SourcesOf(clock_));
        std::atomic<int> ready{0};
        HRESULT results[2] = {E_UNEXPECTED, E_UNEXPECTED};
        auto start = [&](CpuMeter& meter, HRESULT& result) {
            ++ready;
            while (ready < 2) {
            }
            result = meter.Start();
        };
        std::thread a(start, std::ref(first), std::ref(results[0]));
        std::thread b(start, std::ref(second), std::ref(results[1]));
        a.join();
        b.join();
        EXPECT_EQ(1, (results[0] == S_OK) + (results[1] == S_OK));
        EXPECT_EQ(1, (results[0] == E_FAIL) + (results[1] == E_FAIL));
        if (HasFailure()) break;
    }
}

// Paused threads take no processor time: once they reached their pause, their time stands.
bool TimeStandsStill(const std::set<DWORD>& threads) {
    const DWORD start = GetTickCount();
    LONGLONG last = ProcessorTimeOf(threads);
    for (;;) {
        Sleep(100);
        const LONGLONG now = ProcessorTimeOf(threads);
        if (now == last) break;
        if (GetTickCount() - start > 3000) return false;
        last = now;
    }
    Sleep(300);
    return ProcessorTimeOf(threads) == last;
}

TEST_F(CpuMeterTest, APauseBeforeAnySwitchOnLeavesBothThreadsPaused) {
    const std::set<DWORD> before = ThreadsOfThisProcess();
    CpuMeter meter;
    CpuMeterState row;
    meter.SetCpuState(row, 1);
    EXPECT_EQ(1, row.state);
    const std::set<DWORD> made = ThreadsSince(before);
    EXPECT_EQ(2u, made.size());
    EXPECT_TRUE(TimeStandsStill(made));
    const LONGLONG pausedAt = ProcessorTimeOf(made);

    meter.SetCpuState(row, 2);
    const DWORD start = GetTickCount();
    while (ProcessorTimeOf(made) == pausedAt && GetTickCount() - start < 3000) Sleep(20);
    EXPECT_GT(ProcessorTimeOf(made), pausedAt) << "the spinner runs again";
    meter.SetCpuState(row, 1);
    EXPECT_TRUE(TimeStandsStill(made)) << "paused again";
}

// A pause that comes while the sampler takes its sample, then the next switch-on (a selection
// change on the host's thread): the switch-on waits neither for the sample nor for a paused
// thread, and the meter samples on.
TEST_F(CpuMeterTest, SwitchingOnAfterAPauseDuringASampleDoesNotWait) {
    for (bool sampleEndsInThePause : {false, true}) {
        SCOPED_TRACE(sampleEndsInThePause ? "the sample ends in the pause" : "a slow sample");
        ResetEvent(clock_->entered.get());
        ResetEvent(clock_->release.get());
        const std::set<DWORD> before = ThreadsOfThisProcess();
        CpuMeter meter(SourcesOf(clock_));
        CpuMeterState row;
        meter.SetCpuState(row, 2);
        clock_->holdReadings = true;
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(clock_->entered.get(), 5000));
        meter.SetCpuState(row, 1);
        if (sampleEndsInThePause) {
            clock_->holdReadings = false;
            SetEvent(clock_->release.get());
            Sleep(100);  // the sampler ends its sample and comes to its pause
        }

        raii::UniqueHandle switched(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        std::thread switchOn([&] {
            tHostThread = true;
            meter.SetCpuState(row, 2);
            SetEvent(switched.get());
        });
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(switched.get(), 1000)) << "the switch-on waited";
        clock_->holdReadings = false;
        SetEvent(clock_->release.get());
        if (WaitForSingleObject(switched.get(), 2000) != WAIT_OBJECT_0) {
            // A switch-on stuck behind a suspended sampler: let it go so that the test ends.
            for (DWORD id : ThreadsSince(before)) {
                raii::UniqueHandle thread(OpenThread(THREAD_SUSPEND_RESUME, FALSE, id));
                while (thread && ResumeThread(thread.get()) > 1) {
                }
            }
        }
        switchOn.join();
        EXPECT_EQ(2, row.state);
        const int readings = clock_->samplerReadings;
        const DWORD start = GetTickCount();
        while (clock_->samplerReadings == readings && GetTickCount() - start < 3000) Sleep(20);
        EXPECT_GT(clock_->samplerReadings, readings) << "the sampler samples on";
    }
}

// Pausing a meter that never ran leaves no thread inside the loader: libraries load on
// another thread, and a process that ends with such a meter paused ends.
TEST(CpuMeterProcess, PausedMetersLeaveTheLoaderAndTheExitFree) {
    const ChildRun run = RunChild(testprog::BesideTest(L"meter_exit_probe.exe"), L"", 60000);
    EXPECT_EQ(0u, run.exitCode) << run.output;
}

TEST_F(CpuMeterTest, ASamplerLeftBehindFinishesWithoutTheMeter) {
    const std::set<DWORD> before = ThreadsOfThisProcess();
    {
        CpuMeter meter(SourcesOf(clock_));
        ASSERT_EQ(S_OK, meter.Start());
        clock_->holdReadings = true;
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(clock_->entered.get(), 5000));
    }  // the sampler is inside a reading: Stop lets it go without waiting
    EXPECT_FALSE(ThreadsSince(before).empty());
    clock_->holdReadings = false;
    clock_->Advance(1000, 500);
    SetEvent(clock_->release.get());
    EXPECT_TRUE(ThreadsEndWithin(before, 3000));
}

}  // namespace
