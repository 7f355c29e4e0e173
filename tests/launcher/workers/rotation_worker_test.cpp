// The rotation worker turns the stand-in display.
#include "rotation_worker.h"

#include "device/ce_display.h"
#include "worker_test_support.h"

namespace {

using Log = std::vector<std::wstring>;

class Rotation : public WorkerTest {};

// Each pass stops the worker before it sets a new target, so a start never meets a thread that is
// still kept. The Changes log then grows by exactly one entry per target, the target written as
// decimal text. The Orientation value must equal the last target set.
TEST_F(Rotation, EachRunSetsItsTargetOnce) {
    const device::Section display(L"Display");
    RotationWorker worker;
    EXPECT_TRUE(worker.Stopped());
    const int targets[] = {CE_DMDO_90, CE_DMDO_0, CE_DMDO_270, CE_DMDO_180};
    Log expected;
    for (int target : targets) {
        SCOPED_TRACE(testing::Message() << "target " << target);
        worker.Stop();  // as the action does before every run
        worker.SetTarget(target);
        worker.Start();
        EXPECT_FALSE(worker.Stopped());
        expected.push_back(std::to_wstring(target));
        // The change happens on the worker's own thread, so the log is polled every 5 ms, for up
        // to 10 s, instead of being read right after Start.
        ASSERT_TRUE(WaitFor([&] { return display.ReadLog(L"Changes") == expected; }));
        EXPECT_EQ(static_cast<DWORD>(target), display.ReadDword(L"Orientation", 9));
    }
    worker.Stop();
    EXPECT_TRUE(worker.Stopped());
    // The final stop adds no change of its own: the log still holds just the four targets.
    EXPECT_EQ(expected, display.ReadLog(L"Changes"));
}

TEST_F(Rotation, AStartWhileARunIsAliveDoesNothing) {
    const device::Section display(L"Display");
    RotationWorker worker;
    worker.SetTarget(CE_DMDO_90);
    worker.Start();
    ASSERT_TRUE(WaitFor([&] { return display.ReadLog(L"Changes") == Log{L"1"}; }));
    // The thread is kept until a stop forgets it, even once its run is over.
    worker.SetTarget(CE_DMDO_180);
    // The finished thread from the first start is still held, so this start runs nothing, and the
    // log keeps its single entry.
    worker.Start();
    worker.Stop();
    EXPECT_EQ(Log{L"1"}, display.ReadLog(L"Changes"));
}

// With the display's Fails value set, a run records no change and writes no Orientation, which
// keeps reading as its default of 0.
TEST_F(Rotation, AFailingDisplayIsLeftAsItIs) {
    const device::Section display(L"Display");
    display.WriteDword(L"Fails", 1);
    RotationWorker worker;
    worker.SetTarget(CE_DMDO_90);
    worker.Start();
    worker.Stop();
    EXPECT_TRUE(display.ReadLog(L"Changes").empty());
    EXPECT_EQ(0u, display.ReadDword(L"Orientation", 0));
}

}  // namespace
