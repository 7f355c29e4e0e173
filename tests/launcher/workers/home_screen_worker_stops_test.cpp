// The launcher panel on the home screen stops its items' workers when the list is loaded again
// after a change and when the host lets the panel go: neither waits for a worker that is still
// busy (a radio switching, a turn of the display settling, a worker the system gives no time),
// which ends on its own.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "device/ce_telephony.h"
#include "device/registry_places.h"
#include "device_state/device_state.h"
#include "item_kinds.h"
#include "launcher_home.h"
#include "launcher_test_items.h"
#include "panel_driver.h"
#include "platform_type.h"
#include "thread_census.h"
#include "worker_test_support.h"

namespace {

using HomePanel = PanelDriver<MovarinLauncherHome, IMovarinLauncherHome>;
using Log = std::vector<std::wstring>;

// What a host event may take of the home screen's thread.
constexpr DWORD kEventMs = 1000;

template <class Event>
DWORD Timed(Event&& event) {
    const DWORD start = GetTickCount();
    event();
    return GetTickCount() - start;
}

// Item i of kind `kind`.
std::function<void(const std::wstring&, int)> ItemsOfKind(DWORD kind) {
    return [kind](const std::wstring& key, int i) {
        testreg::WriteDword(HKEY_CURRENT_USER, key.c_str(), L"type", kind);
        testreg::WriteString(HKEY_CURRENT_USER, key.c_str(), L"title",
                             L"Item " + std::to_wstring(i));
    };
}

// The threads given, held still as the system holds a thread it gives no time, until the
// object goes.
class HeldStill {
public:
    explicit HeldStill(const std::set<DWORD>& threads) {
        for (DWORD id : threads) {
            raii::UniqueHandle thread(OpenThread(THREAD_SUSPEND_RESUME, FALSE, id));
            if (thread && SuspendThread(thread.get()) != DWORD(-1))
                held_.push_back(std::move(thread));
        }
    }
    ~HeldStill() {
        for (raii::UniqueHandle& thread : held_) ResumeThread(thread.get());
    }
    size_t count() const { return held_.size(); }

private:
    std::vector<raii::UniqueHandle> held_;
};

class HomeScreenWorkerStops : public WorkerTest {
protected:
    void SetUp() override {
        WorkerTest::SetUp();
        testreg::DeleteTree(HKEY_CURRENT_USER, kLauncherSettingsPath);
        device::WriteString(L"PlatformType", L"PocketPC");
        platform_type_internal::ResetCaches();
        SilenceLauncherFeedback();
        SetLauncherOption(L"Lines", 1);
        testreg::WriteDword(HKEY_LOCAL_MACHINE, device::kPhoneStateKey, L"Status", 0x20);
    }
    void TearDown() override {
        device::DeleteValue(L"PlatformType");
        platform_type_internal::ResetCaches();
        WorkerTest::TearDown();
    }

    // A panel that has loaded its list and read its items once.
    static std::unique_ptr<HomePanel> LoadedPanel() {
        auto panel = std::make_unique<HomePanel>(240, 320);
        if (!panel->Ready()) return nullptr;
        panel->Paint();
        panel->Tick(10);
        panel->Paint();
        return panel;
    }
    // The list changed elsewhere: the next timer event loads it again.
    static void ChangeTheList() {
        SetLauncherOption(L"cfgid", testreg::ReadDword(HKEY_CURRENT_USER, kLauncherSettingsPath,
                                                       L"cfgid", 0) + 1);
    }
    // How long the host's events that end the items took: the timer events after a change
    // (the first may find an indicator changed and leave the change to the next), or letting
    // the panel go.
    static DWORD EndItems(std::unique_ptr<HomePanel>& panel, bool release) {
        if (release) return Timed([&] { panel.reset(); });
        ChangeTheList();
        return Timed([&] {
            for (int i = 0; i < 3; ++i) panel->Tick(2000);
        });
    }
};

// Six radio items whose switches take six seconds: the list is loaded again, or the panel let
// go, at once, and every switch still finishes on its own thread.
TEST_F(HomeScreenWorkerStops, RadiosStillSwitchingHoldNoEvent) {
    seams::SetWaitDivisor(1);
    const device::Section telephony(L"Telephony");
    for (const bool release : {false, true}) {
        SCOPED_TRACE(release ? "the panel let go" : "the list loaded again");
        ResetDevice();
        testreg::WriteDword(HKEY_LOCAL_MACHINE, device::kPhoneStateKey, L"Status", 0x20);
        telephony.WriteDword(L"RadioSupport", LINERADIOSUPPORT_ON);
        telephony.WriteDword(L"SwitchDelayMs", 6000);
        WriteLauncherItems(6, ItemsOfKind(kKindGsm));
        const std::set<DWORD> before = ThreadsOfThisProcess();
        std::unique_ptr<HomePanel> panel = LoadedPanel();
        ASSERT_TRUE(panel);
        for (int i = 0; i < 6; ++i) {
            panel->Action();  // each item switches the radio off
            panel->Key(VK_RIGHT);
        }
        // Six threads switching (the stand-in's log may lose one of six entries written at
        // once), and the radio's poller.
        ASSERT_TRUE(WaitFor([&] { return ThreadsSince(before).size() == 7; }))
            << "every switch under way";
        EXPECT_LT(EndItems(panel, release), kEventMs);
        panel.reset();
        EXPECT_TRUE(ThreadsEndWithin(before, 20000)) << "the switches ended";
        EXPECT_EQ(DWORD(LINEEQUIPSTATE_MINIMUM), telephony.ReadDword(L"EquipmentState", 9));
    }
}

// A second press of the rotation item while the first turn lets the screen settle returns at
// once, and the second turn follows the first; the panel is let go at once while that one
// settles.
TEST_F(HomeScreenWorkerStops, ASecondTurnOfTheDisplayWaitsOnItsOwnThread) {
    seams::SetWaitDivisor(1);  // a turn settles for two seconds
    const device::Section display(L"Display");
    WriteLauncherItems(1, ItemsOfKind(kKindRotate90));
    const std::set<DWORD> before = ThreadsOfThisProcess();
    std::unique_ptr<HomePanel> panel = LoadedPanel();
    ASSERT_TRUE(panel);
    panel->Action();
    ASSERT_TRUE(WaitFor([&] { return display.ReadLog(L"Changes") == Log{L"1"}; }));
    EXPECT_LT(Timed([&] { panel->Action(); }), kEventMs) << "the turn back";
    EXPECT_TRUE(WaitFor([&] { return display.ReadLog(L"Changes") == (Log{L"1", L"0"}); }));
    EXPECT_EQ(0u, display.ReadDword(L"Orientation", 9));
    EXPECT_LT(Timed([&] { panel.reset(); }), kEventMs) << "the panel let go";
    EXPECT_TRUE(ThreadsEndWithin(before, 10000));
}

// Workers the system gives no time (a storage card that does not answer, a radio poller on a
// busy phone): no event of the home screen waits for them, and they end once they run again.
TEST_F(HomeScreenWorkerStops, WorkersThatGetNoTimeHoldNoEvent) {
    struct Row {
        const char* what;
        DWORD kind;
        DWORD divisor;  // of the fixed waits, a stop's bounded wait among them
    } rows[] = {
        {"storage monitor", kKindStorageCard, 10},
        {"radio poller", kKindGsm, 1},
    };
    device::AddStorageCard(L"Storage Card", 1024, 512,
                           FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_TEMPORARY);
    for (const Row& row : rows)
        for (const bool release : {false, true}) {
            SCOPED_TRACE(testing::Message() << row.what << (release ? ", the panel let go"
                                                                    : ", the list loaded again"));
            seams::SetWaitDivisor(row.divisor);
            WriteLauncherItems(1, ItemsOfKind(row.kind));
            const std::set<DWORD> before = ThreadsOfThisProcess();
            std::unique_ptr<HomePanel> panel = LoadedPanel();
            ASSERT_TRUE(panel);
            ASSERT_TRUE(WaitFor([&] { return !ThreadsSince(before).empty(); }))
                << "the worker started";
            Sleep(300);  // it has done its first round and waits
            DWORD took = 0;
            {
                HeldStill held(ThreadsSince(before));
                ASSERT_EQ(1u, held.count());
                took = EndItems(panel, release);
            }
            EXPECT_LT(took, kEventMs);
            panel.reset();
            EXPECT_TRUE(ThreadsEndWithin(before, 10000));
        }
}

}  // namespace
