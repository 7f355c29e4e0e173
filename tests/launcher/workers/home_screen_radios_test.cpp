// The radio items of the launcher panel on the home screen, driven as the host drives it: the
// radios are polled by one thread each however many items show them.
#include <map>
#include <string>

#include "device/registry_places.h"
#include "device_state/device_state.h"
#include "launcher_home.h"
#include "launcher_test_items.h"
#include "panel_driver.h"
#include "platform_type.h"
#include "thread_census.h"
#include "worker_test_support.h"

namespace {

using HomePanel = PanelDriver<MovarinLauncherHome, IMovarinLauncherHome>;

class HomeScreenRadios : public WorkerTest {
protected:
    void SetUp() override {
        WorkerTest::SetUp();
        testreg::DeleteTree(HKEY_CURRENT_USER, kLauncherSettingsPath);
        device::WriteString(L"PlatformType", L"PocketPC");
        platform_type_internal::ResetCaches();
        SilenceLauncherFeedback();
        // Every radio readable from its published state.
        testreg::WriteDword(HKEY_LOCAL_MACHINE, device::kHardwareStateKey, L"Bluetooth", 0x1);
        testreg::WriteDword(HKEY_LOCAL_MACHINE, device::kPhoneStateKey, L"Status", 0x20);
    }
    void TearDown() override {
        device::DeleteValue(L"PlatformType");
        platform_type_internal::ResetCaches();
        WorkerTest::TearDown();
    }
};

TEST_F(HomeScreenRadios, ThreadsDoNotGrowWithTheItems) {
    std::map<int, size_t> threads;
    for (int count : {3, 75}) {
        SCOPED_TRACE(count);
        WriteLauncherItems(count, WriteRadioItem);
        const std::set<DWORD> before = ThreadsOfThisProcess();
        {
            HomePanel panel(240, 320);
            ASSERT_TRUE(panel.Ready());
            panel.Paint();
            panel.Tick(10);
            panel.Paint();
            // Three rounds of readings of every item.
            panel.Host(6500);
            threads[count] = ThreadsSince(before).size();
        }
        EXPECT_TRUE(ThreadsEndWithin(before, 5000)) << "the pollers end with the panel";
    }
    EXPECT_LE(threads[3], 3u) << "one poller per radio";
    EXPECT_EQ(threads[3], threads[75]);
}

}  // namespace
