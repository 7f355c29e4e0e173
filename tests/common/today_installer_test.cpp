// The Pocket PC Today screen: the panel's item, the order shift, switching the other items on
// and off and putting them back.
#include "today_installer.h"

#include <gtest/gtest.h>

#include <string>

#include "registry_sandbox.h"
#include "stand_in_home.h"
#include "test_hooks/test_seams.h"

namespace {

// Holds Date, DateOld and the launcher's own flag, which install sets to 1 and uninstall sets to
// 0.
constexpr wchar_t kToday[] = L"Software\\Microsoft\\Today";
// The item that install creates and uninstall deletes.
constexpr wchar_t kOwnItem[] = L"Software\\Microsoft\\Today\\Items\\\"MovarinLauncher\"";

// The item's quoted subkey, for example Item(L"Tasks") gives ...\Items\"Tasks".
std::wstring Item(const wchar_t* name) {
    return std::wstring(standin::kTodayItems) + L"\\\"" + name + L"\"";
}

void AddItem(const wchar_t* name, const wchar_t* dll, DWORD order, DWORD enabled) {
    testreg::WriteString(HKEY_LOCAL_MACHINE, Item(name).c_str(), L"DLL", dll);
    testreg::WriteDword(HKEY_LOCAL_MACHINE, Item(name).c_str(), L"Order", order);
    testreg::WriteDword(HKEY_LOCAL_MACHINE, Item(name).c_str(), L"Enabled", enabled);
}

// A 99 means the value is absent, which the EnabledOld checks rely on.
DWORD Value(const wchar_t* item, const wchar_t* name) {
    return testreg::ReadDword(HKEY_LOCAL_MACHINE, Item(item).c_str(), name, 99);
}

DWORD TodayValue(const wchar_t* name) {
    return testreg::ReadDword(HKEY_LOCAL_MACHINE, kToday, name, 99);
}

class TodayInstallerTest : public testing::Test {
protected:
    void SetUp() override {
        standin::InstallHome();
        standin::SetPlatform(L"PocketPC");
        seams::SetWaitDivisor(1000);
        // Recreates an empty Items key, so only the items each test adds exist.
        testreg::DeleteTree(HKEY_LOCAL_MACHINE, standin::kTodayItems);
        testreg::CreateKey(HKEY_LOCAL_MACHINE, standin::kTodayItems);
        // Turned off in WithoutBookkeepingOnlyTheItemIsAdded to check the bare install.
        record_.todayBookkeeping = 1;
    }
    // Sets the divisor back so later tests get the normal value.
    void TearDown() override { seams::SetWaitDivisor(1); }
    HomeInstaller record_{kLauncherInstaller};
};

TEST_F(TodayInstallerTest, InstallShiftsOrdersSwitchesItemsAndUninstallRestores) {
    AddItem(L"Tasks", L"tasks.dll", 1, 1);
    AddItem(L"Owner", L"SHUTIL.DLL", 4, 0);  // capitals count as the shell's item
    AddItem(L"Notes", L"notes.dll", 5, 0);
    AddItem(L"Blank", L"", 7, 0);

    // Worked expectations: the own item takes Order 4, and each item at 4 or above moves up one
    // (Owner 4→5, Notes 5→6, Blank 7→8) while Tasks at 1 stays. Exactly one item was enabled, so
    // Tasks is switched off and Owner (SHUTIL.DLL, matched regardless of case) and Blank are
    // switched on. Tasks and Owner keep their former Enabled in EnabledOld.
    InstallOnHome(record_, nullptr);

    EXPECT_EQ(1u, Value(L"Tasks", L"Order"));
    EXPECT_EQ(5u, Value(L"Owner", L"Order"));
    EXPECT_EQ(6u, Value(L"Notes", L"Order"));
    EXPECT_EQ(8u, Value(L"Blank", L"Order"));
    EXPECT_EQ(4u, testreg::ReadDword(HKEY_LOCAL_MACHINE, kOwnItem, L"Type", 99));
    EXPECT_EQ(0u, testreg::ReadDword(HKEY_LOCAL_MACHINE, kOwnItem, L"Options", 99));
    EXPECT_EQ(2u, testreg::ReadDword(HKEY_LOCAL_MACHINE, kOwnItem, L"Selectability", 99));
    EXPECT_EQ(4u, testreg::ReadDword(HKEY_LOCAL_MACHINE, kOwnItem, L"Order", 99));
    EXPECT_EQ(1u, testreg::ReadDword(HKEY_LOCAL_MACHINE, kOwnItem, L"Enabled", 99));
    EXPECT_EQ(L"\\Windows\\MovarinLauncher\\Tilegrid.dll",
              testreg::ReadString(HKEY_LOCAL_MACHINE, kOwnItem, L"DLL"));

    // One item was enabled: the others are switched by the rule, and what changed is kept.
    EXPECT_EQ(0u, Value(L"Tasks", L"Enabled"));
    EXPECT_EQ(1u, Value(L"Tasks", L"EnabledOld"));
    EXPECT_EQ(1u, Value(L"Owner", L"Enabled"));
    EXPECT_EQ(0u, Value(L"Owner", L"EnabledOld"));
    EXPECT_EQ(0u, Value(L"Notes", L"Enabled"));
    EXPECT_EQ(99u, Value(L"Notes", L"EnabledOld")) << "unchanged items keep no old value";
    EXPECT_EQ(1u, Value(L"Blank", L"Enabled"));
    EXPECT_EQ(1u, TodayValue(L"Date"));
    EXPECT_EQ(0u, TodayValue(L"DateOld"));
    EXPECT_EQ(1u, TodayValue(L"MovarinLauncher"));

    // Uninstall restores Enabled and Date from their saved values and marks each restored value's
    // old copy with 2. It deletes the own item and moves the shifted orders back down.
    UninstallFromHome(record_);

    EXPECT_FALSE(testreg::KeyExists(HKEY_LOCAL_MACHINE, kOwnItem));
    EXPECT_EQ(1u, Value(L"Tasks", L"Enabled"));
    EXPECT_EQ(2u, Value(L"Tasks", L"EnabledOld"));
    EXPECT_EQ(0u, Value(L"Owner", L"Enabled"));
    EXPECT_EQ(2u, Value(L"Owner", L"EnabledOld"));
    EXPECT_EQ(0u, Value(L"Blank", L"Enabled"));
    EXPECT_EQ(0u, TodayValue(L"Date"));
    EXPECT_EQ(2u, TodayValue(L"DateOld"));
    EXPECT_EQ(0u, TodayValue(L"MovarinLauncher"));
    // The items moved to make room take their places again.
    EXPECT_EQ(4u, Value(L"Owner", L"Order"));
    EXPECT_EQ(5u, Value(L"Notes", L"Order"));
    EXPECT_EQ(7u, Value(L"Blank", L"Order"));
}

TEST_F(TodayInstallerTest, FreeOrderAndBusyScreenChangeNothingElse) {
    AddItem(L"A", L"a.dll", 1, 1);
    AddItem(L"B", L"b.dll", 5, 1);
    AddItem(L"C", L"c.dll", 6, 1);

    InstallOnHome(record_, nullptr);

    EXPECT_EQ(1u, Value(L"A", L"Order"));
    // No item held Order 4, so no order is shifted.
    EXPECT_EQ(5u, Value(L"B", L"Order")) << "no item had order 4";
    for (const wchar_t* item : {L"A", L"B", L"C"}) {
        EXPECT_EQ(1u, Value(item, L"Enabled"));
        EXPECT_EQ(99u, Value(item, L"EnabledOld"));
    }
    EXPECT_EQ(0u, TodayValue(L"Date")) << "three items enabled: the date is not touched";
    // 99 means the launcher's Today flag was never written.
    EXPECT_EQ(99u, TodayValue(L"MovarinLauncher"));

    UninstallFromHome(record_);
    EXPECT_EQ(0u, TodayValue(L"Date"));
    for (const wchar_t* item : {L"A", L"B", L"C"}) EXPECT_EQ(1u, Value(item, L"Enabled"));
}

// The second install must not overwrite EnabledOld with the 0 that the first install set, or
// uninstall would leave A switched off.
TEST_F(TodayInstallerTest, SecondInstallKeepsTheFirstSavedState) {
    AddItem(L"A", L"a.dll", 1, 1);
    InstallOnHome(record_, nullptr);
    EXPECT_EQ(1u, Value(L"A", L"EnabledOld"));
    InstallOnHome(record_, nullptr);
    EXPECT_EQ(1u, Value(L"A", L"EnabledOld"));
    UninstallFromHome(record_);
    EXPECT_EQ(1u, Value(L"A", L"Enabled"));
}

// Without bookkeeping, A keeps both Order 4 and Enabled, yet the own item is still created.
TEST_F(TodayInstallerTest, WithoutBookkeepingOnlyTheItemIsAdded) {
    record_.todayBookkeeping = 0;
    AddItem(L"A", L"a.dll", 4, 1);
    InstallOnHome(record_, nullptr);
    EXPECT_EQ(4u, Value(L"A", L"Order"));
    EXPECT_EQ(1u, Value(L"A", L"Enabled"));
    EXPECT_TRUE(testreg::KeyExists(HKEY_LOCAL_MACHINE, kOwnItem));
}

// Every value is set as a Pocket PC install would leave it; on a Smartphone, uninstall must leave
// them all as they are.
TEST_F(TodayInstallerTest, SmartphoneUninstallNeverTouchesTheToday) {
    AddItem(L"A", L"a.dll", 1, 0);
    testreg::WriteDword(HKEY_LOCAL_MACHINE, Item(L"A").c_str(), L"EnabledOld", 1);
    testreg::WriteDword(HKEY_LOCAL_MACHINE, kToday, L"MovarinLauncher", 1);
    testreg::WriteDword(HKEY_LOCAL_MACHINE, kOwnItem, L"Enabled", 1);
    standin::SetPlatform(L"Smartphone");

    UninstallFromHome(record_);

    EXPECT_EQ(0u, Value(L"A", L"Enabled"));
    EXPECT_EQ(1u, Value(L"A", L"EnabledOld"));
    EXPECT_EQ(1u, TodayValue(L"MovarinLauncher"));
    EXPECT_TRUE(testreg::KeyExists(HKEY_LOCAL_MACHINE, kOwnItem));
}

// Without the TodayItem selector the key resolves elsewhere, so TodayRemoveItem leaves the Today
// item in place; with the selector set it deletes it.
TEST_F(TodayInstallerTest, RemoveItemNeedsTheTodayItemSelector) {
    testreg::WriteDword(HKEY_LOCAL_MACHINE, kOwnItem, L"Enabled", 1);
    SettingsKey plain(L"Launcher", L"Movarin");
    TodayRemoveItem(plain);
    EXPECT_TRUE(testreg::KeyExists(HKEY_LOCAL_MACHINE, kOwnItem));
    SettingsKey item(L"Launcher", L"Movarin");
    item.TodayItem = 1;
    TodayRemoveItem(item);
    EXPECT_FALSE(testreg::KeyExists(HKEY_LOCAL_MACHINE, kOwnItem));
}

}  // namespace
