// Stopping or destroying a worker while its radio is still switching: the wait is bounded, the
// switch finishes safely on its own thread, and a later start is not confused by it.
#include "indicator_worker.h"

#include <algorithm>

#include "device/bluetooth.h"
#include "device/ce_telephony.h"
#include "thread_census.h"
#include "worker_test_support.h"

namespace {

using Log = std::vector<std::wstring>;

bool BthUtilLoaded() { return GetModuleHandleW(kBthUtilLibrary) != nullptr; }

class WorkerStop : public WorkerTest {};

TEST_F(WorkerStop, ADestroyedWorkerLeavesItsSwitchToFinishSafely) {
    const device::Section bluetooth(L"Bluetooth");
    bluetooth.WriteDword(L"SwitchDelayMs", 1500);
    // Earlier tests' threads have let go of the library once they ended.
    ASSERT_TRUE(WaitFor([] { return !BthUtilLoaded(); }, 5000));

    DWORD destroyMs = 0;
    {
        auto setter = std::make_unique<IndicatorWorker>();
        setter->SetTarget(IndicatorWorker::kTargetToggle);
        setter->SetMode(IndicatorWorker::kSetBluetooth);
        setter->Start();
        ASSERT_TRUE(WaitFor(BthUtilLoaded));
        Sleep(200);  // well inside the 1500 ms switch
        const DWORD start = GetTickCount();
        setter.reset();  // lets the thread go without waiting for it
        destroyMs = GetTickCount() - start;
    }
    EXPECT_LT(destroyMs, 1000u);
    EXPECT_TRUE(bluetooth.ReadLog(L"Events").empty()) << "the switch was still under way";
    EXPECT_TRUE(BthUtilLoaded()) << "the thread holds its own reference on the library";

    EXPECT_TRUE(WaitFor([&] { return bluetooth.ReadLog(L"Events") == Log{L"SetMode 2"}; }));
    EXPECT_EQ(static_cast<DWORD>(BTH_DISCOVERABLE), bluetooth.ReadDword(L"Mode", 9));
    EXPECT_TRUE(WaitFor([] { return !BthUtilLoaded(); }, 5000))
        << "the thread released the library when it ended";
}

TEST_F(WorkerStop, AThreadLeftOverFromAStopDoesNotEndTheNextRun) {
    const device::Section telephony(L"Telephony");
    telephony.WriteDword(L"SwitchDelayMs", 800);
    telephony.WriteDword(L"RadioSupport", LINERADIOSUPPORT_ON);

    IndicatorWorker setter;
    setter.SetTarget(IndicatorWorker::kTargetOff);
    setter.SetMode(IndicatorWorker::kSetGsm);
    setter.Start();
    ASSERT_TRUE(WaitFor([&] { return telephony.ReadLog(L"Events") == Log{L"Unregister"}; }));
    setter.Stop();  // gives up waiting while the equipment state is being set
    EXPECT_FALSE(setter.HasThread());

    Sleep(300);
    setter.Start();  // reads the radio as still on and switches it off again
    EXPECT_EQ(IndicatorWorker::kRunning, setter.RunningState());
    // The first thread finishes its switch while this run is still busy with its own.
    ASSERT_TRUE(WaitFor([&] {
        const Log events = telephony.ReadLog(L"Events");
        return std::count(events.begin(), events.end(), L"SetEquipmentState 1") >= 1;
    }));
    EXPECT_EQ(IndicatorWorker::kRunning, setter.RunningState());

    ASSERT_TRUE(WaitFor([&] { return setter.RunningState() == IndicatorWorker::kFinished; }));
    EXPECT_EQ((Log{L"Unregister", L"Unregister", L"SetEquipmentState 1", L"SetEquipmentState 1"}),
              telephony.ReadLog(L"Events"));
    EXPECT_TRUE(WaitFor([&] { return telephony.ReadDword(L"OpenApps", 9) == 0; }))
        << "both sessions are shut down";
}

TEST_F(WorkerStop, APollWorkerStopsPromptly) {
    const std::set<DWORD> before = ThreadsOfThisProcess();
    IndicatorWorker poller;
    poller.Query(IndicatorWorker::kPollWifi);
    poller.Query(IndicatorWorker::kPollWifi);
    ASSERT_EQ(1u, ThreadsSince(before).size()) << "the radio's poller";
    seams::SetWaitDivisor(1);
    const DWORD start = GetTickCount();
    poller.Stop();
    EXPECT_LT(GetTickCount() - start, 1000u);
    // Not waited for: it ends on its own.
    EXPECT_TRUE(ThreadsEndWithin(before, 1000)) << "the sleeping poller woke to end";
}

}  // namespace
