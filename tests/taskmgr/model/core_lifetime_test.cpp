// The model's processor meter ends with the model: its spinner and sampler stop before any
// of the model goes, whether they run or are paused.
#include <gtest/gtest.h>

#include "fake_task_services.h"
#include "owners/raii.h"
#include "task_manager_core.h"
#include "thread_census.h"

namespace {

TEST(CoreLifetime, DestroyingTheModelEndsItsMetersThreads) {
    raii::ComInit com(COINIT_MULTITHREADED);
    FakeServicesScope services;
    for (int paused = 0; paused <= 1; ++paused) {
        SCOPED_TRACE(paused ? "paused" : "running");
        const std::set<DWORD> before = ThreadsOfThisProcess();
        DWORD destroyed = 0;
        {
            TaskManagerCore core;
            core.RefreshTasks();
            core.SetCpuState(core.rows()[0]->meter, 2);  // as a selection change does
            Sleep(100);
            if (paused) core.SetCpuState(core.rows()[0]->meter, 1);
            ASSERT_EQ(2u, ThreadsSince(before).size());
            destroyed = GetTickCount();
        }
        // Within a sampler period, not after the 60-second wait for a thread that never ends.
        EXPECT_LT(GetTickCount() - destroyed, 1500u);
        EXPECT_TRUE(ThreadsEndWithin(before, 1000));
    }
}

}  // namespace
