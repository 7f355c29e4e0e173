// The set worker's Bluetooth, WiFi and GSM switch sequences against the stand-in radios.
#include "indicator_worker.h"

#include <string>
#include <vector>

#include "device/bluetooth.h"
#include "device/ce_telephony.h"
#include "device/registry_places.h"
#include "worker_test_support.h"

namespace {

using Log = std::vector<std::wstring>;
// Adapter name shared by the WiFi tests: it installs the adapter, names its power section through
// WifiDeviceName, and appears in the driver path that WifiOnLoadsAStoppedDriverFirst expects.
constexpr wchar_t kAdapter[] = L"TIACXWLN1";

// One run of a set worker, as a toggle starts it, waited for to its end.
void RunSwitch(int setMode, int target) {
    IndicatorWorker setter;
    setter.SetTarget(target);
    setter.SetMode(setMode);
    setter.Start();
    ASSERT_TRUE(WaitFor([&] { return setter.RunningState() == IndicatorWorker::kFinished; }));
}

class RadioSwitch : public WorkerTest {};

// From off, each toggle moves to discoverable, then connectable, then off, and then discoverable
// again. The fourth toggle shows that the cycle repeats after three.
TEST_F(RadioSwitch, BluetoothToggleCyclesOffDiscoverableConnectableOff) {
    const device::Section bluetooth(L"Bluetooth");
    bluetooth.WriteDword(L"Mode", BTH_POWER_OFF);
    // The published state is stale on purpose: a toggle asks the library itself.
    testreg::WriteDword(HKEY_LOCAL_MACHINE, device::kHardwareStateKey, L"Bluetooth", 0x3);
    const DWORD expected[] = {BTH_DISCOVERABLE, BTH_CONNECTABLE, BTH_POWER_OFF, BTH_DISCOVERABLE};
    for (DWORD mode : expected) {
        SCOPED_TRACE(testing::Message() << "to mode " << mode);
        RunSwitch(IndicatorWorker::kSetBluetooth, IndicatorWorker::kTargetToggle);
        EXPECT_EQ(mode, bluetooth.ReadDword(L"Mode", 9));
    }
    // An explicit Off, then On, after the toggles. In the log below, On writes the same SetMode
    // entry as the first toggle from off.
    RunSwitch(IndicatorWorker::kSetBluetooth, IndicatorWorker::kTargetOff);
    RunSwitch(IndicatorWorker::kSetBluetooth, IndicatorWorker::kTargetOn);
    // One entry per run: four toggles plus Off and On give six SetMode lines.
    EXPECT_EQ((Log{L"SetMode 2", L"SetMode 1", L"SetMode 0", L"SetMode 2", L"SetMode 0",
                   L"SetMode 2"}),
              bluetooth.ReadLog(L"Events"));
}

TEST_F(RadioSwitch, BluetoothWithoutTheRadioChangesNothing) {
    // With Present at 0, neither a toggle nor an explicit On reaches SetMode, so the Events log
    // stays empty.
    device::Section(L"Bluetooth").WriteDword(L"Present", 0);
    RunSwitch(IndicatorWorker::kSetBluetooth, IndicatorWorker::kTargetToggle);
    RunSwitch(IndicatorWorker::kSetBluetooth, IndicatorWorker::kTargetOn);
    EXPECT_TRUE(device::Section(L"Bluetooth").ReadLog(L"Events").empty());
}

TEST_F(RadioSwitch, WifiToggleWithTheDriverRunning) {
    // The driver is already running and power starts in D4. The first toggle goes to D0 and the
    // second back to D4. Each switch logs a Notify followed by a Set with the same state.
    device::InstallWifiAdapter(kAdapter, L"NDS", true, D4);
    device::SetRadioSwitchDelay(5);
    const device::Section power(L"DevicePower\\" + device::WifiDeviceName(kAdapter));
    RunSwitch(IndicatorWorker::kSetWifi, IndicatorWorker::kTargetToggle);
    EXPECT_EQ(static_cast<DWORD>(D0), power.ReadDword(L"State", 9));
    RunSwitch(IndicatorWorker::kSetWifi, IndicatorWorker::kTargetToggle);
    EXPECT_EQ(static_cast<DWORD>(D4), power.ReadDword(L"State", 9));
    EXPECT_EQ((Log{L"Notify 0", L"Set 0", L"Notify 4", L"Set 4"}), power.ReadLog(L"Events"));
    EXPECT_EQ(1u, device::Section(L"Drivers").ReadLog(L"Activations").size())
        << "only the one of the device's own start";
}

TEST_F(RadioSwitch, WifiOnLoadsAStoppedDriverFirst) {
    // The driver is not running. Switching on first activates the built-in driver, which then
    // shows as active entry 01 named NDS1:. Only after that does one Notify/Set pair power the
    // device to D0.
    device::InstallWifiAdapter(kAdapter, L"NDS", false, D4);
    device::SetRadioSwitchDelay(5);
    const device::Section power(L"DevicePower\\" + device::WifiDeviceName(kAdapter));
    RunSwitch(IndicatorWorker::kSetWifi, IndicatorWorker::kTargetOn);
    EXPECT_EQ(Log{L"Drivers\\BuiltIn\\TIACXWLN1"}, device::Section(L"Drivers").ReadLog(L"Activations"));
    EXPECT_EQ(L"NDS1:", testreg::ReadString(HKEY_LOCAL_MACHINE, L"Drivers\\Active\\01", L"Name"));
    EXPECT_EQ(static_cast<DWORD>(D0), power.ReadDword(L"State", 9));
    EXPECT_EQ((Log{L"Notify 0", L"Set 0"}), power.ReadLog(L"Events"));
}

TEST_F(RadioSwitch, WifiToggleOfAnUnreadableStateSwitchesOnInThreeTriesAtMost) {
    device::InstallWifiAdapter(kAdapter, L"NDS", true, D4);
    device::SetRadioSwitchDelay(5);
    const device::Section power(L"DevicePower\\" + device::WifiDeviceName(kAdapter));
    // The power state cannot be read, so the toggle keeps sending the on pair. The expected log of
    // exactly three pairs pins the retry bound named by the test.
    power.WriteDword(L"ReadFails", 1);
    RunSwitch(IndicatorWorker::kSetWifi, IndicatorWorker::kTargetToggle);
    EXPECT_EQ((Log{L"Notify 0", L"Set 0", L"Notify 0", L"Set 0", L"Notify 0", L"Set 0"}),
              power.ReadLog(L"Events"));
}

TEST_F(RadioSwitch, WifiWithoutAnAdapterDoesNothing) {
    // Wireless is 0 on the only adapter, so no device is found and no DevicePower subkey is
    // created.
    testreg::WriteDword(HKEY_LOCAL_MACHINE, L"Comm\\NE2000", L"Wireless", 0);
    RunSwitch(IndicatorWorker::kSetWifi, IndicatorWorker::kTargetToggle);
    EXPECT_TRUE(device::Section(L"DevicePower").SubkeyNames().empty());
}

TEST_F(RadioSwitch, GsmToggleUsesTheLastCellularLine) {
    const device::Section telephony(L"Telephony");
    device::RecordTelephonySessions();
    // Cellular Line appears at index 0 and index 2. The Opened log of "2" twice shows that each
    // toggle opens the later one.
    telephony.WriteString(L"Lines", L"Cellular Line;Modem;Cellular Line;Fax");
    telephony.WriteDword(L"RadioSupport", LINERADIOSUPPORT_ON);
    RunSwitch(IndicatorWorker::kSetGsm, IndicatorWorker::kTargetToggle);
    EXPECT_EQ(static_cast<DWORD>(LINERADIOSUPPORT_OFF), telephony.ReadDword(L"RadioSupport", 9));
    RunSwitch(IndicatorWorker::kSetGsm, IndicatorWorker::kTargetToggle);
    EXPECT_EQ(static_cast<DWORD>(LINERADIOSUPPORT_ON), telephony.ReadDword(L"RadioSupport", 9));

    // Going off unregisters and then sets the equipment state. Coming back on sets the state first
    // and registers afterwards.
    EXPECT_EQ((Log{L"Unregister", L"SetEquipmentState 1", L"SetEquipmentState 5", L"Register 1"}),
              telephony.ReadLog(L"Events"));
    EXPECT_EQ((Log{L"2", L"2"}), telephony.ReadLog(L"Opened"));
    EXPECT_EQ((Log{L"MovarinLauncher", L"MovarinLauncher"}), telephony.ReadLog(L"Apps"));
    // Both counters are back to 0 after the two runs, so every app and line opened by the toggles
    // was closed.
    EXPECT_EQ(0u, telephony.ReadDword(L"OpenApps", 9)) << "every session is shut down";
    EXPECT_EQ(0u, telephony.ReadDword(L"OpenLines", 9));
}

TEST_F(RadioSwitch, GsmChangesNothingWhenTheRadioIsUnknownOrTelephonyFails) {
    const device::Section telephony(L"Telephony");
    // Four runs that must change nothing: an unknown radio, under both a toggle and On; a line
    // list with no cellular line; and a failing telephony layer under Off. No run logs an event or
    // leaves an app open.
    telephony.WriteDword(L"RadioSupport", LINERADIOSUPPORT_UNKNOWN);
    RunSwitch(IndicatorWorker::kSetGsm, IndicatorWorker::kTargetToggle);
    RunSwitch(IndicatorWorker::kSetGsm, IndicatorWorker::kTargetOn);
    telephony.WriteDword(L"RadioSupport", LINERADIOSUPPORT_ON);
    telephony.WriteString(L"Lines", L"Modem");
    RunSwitch(IndicatorWorker::kSetGsm, IndicatorWorker::kTargetToggle);
    telephony.WriteString(L"Lines", L"Cellular Line");
    telephony.WriteDword(L"Fails", 1);
    RunSwitch(IndicatorWorker::kSetGsm, IndicatorWorker::kTargetOff);
    EXPECT_TRUE(telephony.ReadLog(L"Events").empty());
    EXPECT_EQ(0u, telephony.ReadDword(L"OpenApps", 9));
}

}  // namespace
