// The suite on a Pocket PC's Today screen, registered and removed by regsvr32 as the main job
// does it: install and removal any number of times leave the device's own Today items where
// they were, reinstalling moves no item, the panels' own included, and a removal takes away
// what the install added, whatever home is active.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "device_state/device_state.h"
#include "install_steps.h"
#include "stand_in_home.h"

namespace {

using namespace install;

constexpr wchar_t kTodayItems[] = L"Software\\Microsoft\\Today\\Items";
constexpr wchar_t kLauncherSettings[] = L"Software\\Movarin\\Launcher";

DWORD Order(const wchar_t* item) {
    return testreg::ReadDword(HKEY_LOCAL_MACHINE,
                              (std::wstring(kTodayItems) + L"\\\"" + item + L"\"").c_str(), L"Order", 0);
}

class TodayInstall : public testing::Test {
protected:
    void SetUp() override { FreshPhone(L"PocketPC"); }
};

// Two panels of one place ("PluginIndex"), as the main job installs the task manager and the
// dialer: the first install of each makes room, installing them again moves nothing (each
// used to push the other, and every item after them, one place on), and removing them puts
// the device's items back at their places.
TEST_F(TodayInstall, ReinstallingPanelsOfOnePlaceMovesNoOtherItem) {
    MarkDesktop(L"Launcher");
    MarkDesktop(L"TaskManager");
    testreg::WriteDword(HKEY_CURRENT_USER, L"Software\\Movarin\\Launcher", L"PluginIndex", 5);
    testreg::WriteDword(HKEY_CURRENT_USER, L"Software\\Movarin\\TaskManager", L"PluginIndex", 5);
    const DWORD messaging = Order(L"Messaging"), calendar = Order(L"Calendar");

    ExpectRegsvr32(L"/s", L"Tilegrid.dll");
    ExpectRegsvr32(L"/s", L"Procboard.dll");
    const DWORD installedMessaging = Order(L"Messaging"), installedCalendar = Order(L"Calendar");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(testing::Message() << "again, round " << round);
        ExpectRegsvr32(L"/s", L"Tilegrid.dll");
        ExpectRegsvr32(L"/s", L"Procboard.dll");
        EXPECT_EQ(installedMessaging, Order(L"Messaging"));
        EXPECT_EQ(installedCalendar, Order(L"Calendar"));
    }

    ExpectRegsvr32(L"/u /s", L"Tilegrid.dll");
    ExpectRegsvr32(L"/u /s", L"Procboard.dll");
    EXPECT_EQ(messaging, Order(L"Messaging"));
    EXPECT_EQ(calendar, Order(L"Calendar"));
}

// The three panels installed at one place, each later one before the others: reinstalling any
// of them leaves every Today item, the panels' own included, where it was.
TEST_F(TodayInstall, ReinstallingLeavesTheTodayScreenAsItWas) {
    for (const wchar_t* product : {L"Launcher", L"Dialer", L"TaskManager"}) MarkDesktop(product);
    // The installers' fixed waits for the Today screen, a tenth as long.
    device::WriteDword(L"WaitDivisor", 10);
    const wchar_t* libraries[] = {L"Tilegrid.dll", L"Callboard.dll", L"Procboard.dll"};
    for (const wchar_t* library : libraries) ExpectRegsvr32(L"/s", library);
    testreg::Tree installed;
    testreg::CollectTree(HKEY_LOCAL_MACHINE, kTodayItems, &installed);
    EXPECT_EQ(4u, Order(L"MovarinTaskManager"));
    EXPECT_EQ(5u, Order(L"MovarinDialer"));
    EXPECT_EQ(6u, Order(L"MovarinLauncher"));

    for (const wchar_t* library : libraries) {
        SCOPED_TRACE(Narrow(library));
        ExpectRegsvr32(L"/s", library);
        testreg::Tree now;
        testreg::CollectTree(HKEY_LOCAL_MACHINE, kTodayItems, &now);
        EXPECT_EQ(installed, now) << Changes(installed, now);
    }
}

// With the sliding-panel home on, a Pocket PC install still adds the panel's Today item;
// removal takes it away again and, finding none of the suite in the scheme, leaves the scheme
// and its files alone: the device is as before the install.
TEST_F(TodayInstall, RemovalUnderTheSlidingPanelHomeUndoesTheInstall) {
    MarkDesktop(L"Launcher");
    testreg::WriteDword(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Today\\Items\\\"Windows Default\"",
                        L"Enabled", 1);
    const testreg::Tree before = DeviceRegistry();
    const std::map<std::wstring, std::string> files = HomeFiles();

    ExpectRegsvr32(L"/s", L"Tilegrid.dll");
    ASSERT_TRUE(testreg::KeyExists(HKEY_LOCAL_MACHINE,
                                   (std::wstring(kTodayItems) + L"\\\"MovarinLauncher\"").c_str()));
    ExpectRegsvr32(L"/u /s", L"Tilegrid.dll");

    // The launcher's own settings (its first item list) stay: the desktop product keeps them.
    const testreg::Tree expected = Without(before, kLauncherSettings);
    const testreg::Tree after = Without(DeviceRegistry(), kLauncherSettings);
    EXPECT_EQ(expected, after) << Changes(expected, after);
    EXPECT_EQ(files, HomeFiles());
}

}  // namespace
