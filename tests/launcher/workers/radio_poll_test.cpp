// The poll worker: one status at a time for the host's refresh, from each radio's source.
#include "indicator_worker.h"

#include "device/ce_device_power.h"
#include "device/bluetooth.h"
#include "device/ce_telephony.h"
#include "device/registry_places.h"
#include "thread_census.h"
#include "worker_test_support.h"

namespace {

constexpr wchar_t kAdapter[] = L"TIACXWLN1";

// Queries as the host's refresh does until a status other than 0 comes; 0 if none came.
int PollUntilStatus(IndicatorWorker& poller, int pollMode, DWORD timeoutMs = 5000) {
    int status = 0;
    WaitFor([&] { return (status = poller.Query(pollMode)) != 0; }, timeoutMs);
    return status;
}

class RadioPoll : public WorkerTest {};

TEST_F(RadioPoll, EachRadioReadsFromItsSource) {
    struct Row {
        const char* what;
        std::function<void()> arrange;
        int pollMode;
        int status;
    } rows[] = {
        {"Bluetooth off", [] { testreg::WriteDword(HKEY_LOCAL_MACHINE, device::kHardwareStateKey, L"Bluetooth", 0x100); },
         IndicatorWorker::kPollBluetooth, IndicatorWorker::kOff},
        {"Bluetooth on", [] { testreg::WriteDword(HKEY_LOCAL_MACHINE, device::kHardwareStateKey, L"Bluetooth", 0x1); },
         IndicatorWorker::kPollBluetooth, IndicatorWorker::kOn},
        {"Bluetooth discoverable", [] { testreg::WriteDword(HKEY_LOCAL_MACHINE, device::kHardwareStateKey, L"Bluetooth", 0x3); },
         IndicatorWorker::kPollBluetooth, IndicatorWorker::kDiscoverable},
        // Without a published state the library answers.
        {"Bluetooth from the library", [] { device::Section(L"Bluetooth").WriteDword(L"Mode", BTH_CONNECTABLE); },
         IndicatorWorker::kPollBluetooth, IndicatorWorker::kOn},
        {"WiFi on", [] { device::InstallWifiAdapter(kAdapter, L"NDS", true, D0); },
         IndicatorWorker::kPollWifi, IndicatorWorker::kOn},
        {"WiFi off", [] { device::InstallWifiAdapter(kAdapter, L"NDS", true, D4); },
         IndicatorWorker::kPollWifi, IndicatorWorker::kOff},
        {"WiFi without an adapter", [] {}, IndicatorWorker::kPollWifi, IndicatorWorker::kOff},
        {"GSM published on", [] { testreg::WriteDword(HKEY_LOCAL_MACHINE, device::kPhoneStateKey, L"Status", 0x20); },
         IndicatorWorker::kPollGsm, IndicatorWorker::kOn},
        {"GSM published off", [] { testreg::WriteDword(HKEY_LOCAL_MACHINE, device::kPhoneStateKey, L"Status", 0x30); },
         IndicatorWorker::kPollGsm, IndicatorWorker::kOff},
        // No radio bit in the published status: the equipment state answers.
        {"GSM when telephony fails", [] { device::Section(L"Telephony").WriteDword(L"Fails", 1); },
         IndicatorWorker::kPollGsm, IndicatorWorker::kOff},
        // Kept last: the check after the loop reads its telephony session.
        {"GSM from telephony", [] {
             device::RecordTelephonySessions();
             testreg::WriteDword(HKEY_LOCAL_MACHINE, device::kPhoneStateKey, L"Status", 0x10);
             device::Section(L"Telephony").WriteDword(L"RadioSupport", LINERADIOSUPPORT_ON); },
         IndicatorWorker::kPollGsm, IndicatorWorker::kOn},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ResetDevice();
        r.arrange();
        IndicatorWorker poller;
        EXPECT_EQ(r.status, PollUntilStatus(poller, r.pollMode));
    }
    // A poll may have started again before the worker went; each is the poll's.
    const std::vector<std::wstring> apps = device::Section(L"Telephony").ReadLog(L"Apps");
    EXPECT_FALSE(apps.empty()) << "the last row polled through telephony";
    for (const std::wstring& app : apps) EXPECT_EQ(L"MovarinLauncher1", app);
}

TEST_F(RadioPoll, PollingGsmThroughTelephonyLeavesNoRecordBehind) {
    // No published radio state: every poll opens a telephony session on a device that lasts.
    device::Section(L"Telephony").WriteDword(L"RadioSupport", LINERADIOSUPPORT_ON);
    IndicatorWorker poller;
    for (int i = 0; i < 5; ++i) ASSERT_EQ(IndicatorWorker::kOn, PollUntilStatus(poller, IndicatorWorker::kPollGsm));
    EXPECT_TRUE(device::Section(L"Telephony").ReadLog(L"Apps").empty());
    EXPECT_TRUE(device::Section(L"Telephony").ReadLog(L"Opened").empty());
}

TEST_F(RadioPoll, UnknownBluetoothPostsNothing) {
    device::Section(L"Bluetooth").WriteDword(L"Present", 0);
    IndicatorWorker poller;
    EXPECT_EQ(0, PollUntilStatus(poller, IndicatorWorker::kPollBluetooth, 300));
}

TEST_F(RadioPoll, BeforeTheDeadlineBluetoothAsksTheLibrary) {
    testreg::WriteDword(HKEY_LOCAL_MACHINE, device::kHardwareStateKey, L"Bluetooth", 0);
    device::Section(L"Bluetooth").WriteDword(L"Mode", BTH_CONNECTABLE);
    {
        IndicatorWorker poller;
        EXPECT_EQ(IndicatorWorker::kOff, PollUntilStatus(poller, IndicatorWorker::kPollBluetooth));
    }
    IndicatorWorker poller;
    poller.SetDeadline(GetTickCount() + 60000);
    EXPECT_EQ(IndicatorWorker::kOn, PollUntilStatus(poller, IndicatorWorker::kPollBluetooth));
}

TEST_F(RadioPoll, APostedStatusWaitsForTheHostToTakeIt) {
    testreg::WriteDword(HKEY_LOCAL_MACHINE, device::kHardwareStateKey, L"Bluetooth", 0x1);
    IndicatorWorker poller;
    ASSERT_EQ(IndicatorWorker::kOn, PollUntilStatus(poller, IndicatorWorker::kPollBluetooth));
    // The changing mark drops the status, so the next one seen is a post the host has not
    // taken yet.
    poller.MarkChanging();
    EXPECT_EQ(0, poller.Query(IndicatorWorker::kPollBluetooth));
    ASSERT_TRUE(WaitFor([&] { return poller.Status() == IndicatorWorker::kOn; }));

    // The radio goes off, but the posted reading stays until a query takes it.
    testreg::WriteDword(HKEY_LOCAL_MACHINE, device::kHardwareStateKey, L"Bluetooth", 0);
    Sleep(100);
    EXPECT_EQ(IndicatorWorker::kOn, poller.Status());
    EXPECT_EQ(IndicatorWorker::kOn, poller.Query(IndicatorWorker::kPollBluetooth));
    EXPECT_TRUE(WaitFor([&] { return poller.Query(IndicatorWorker::kPollBluetooth) == IndicatorWorker::kOff; }));
}

TEST_F(RadioPoll, AChangingRadioReadsZeroUntilTheNextPoll) {
    testreg::WriteDword(HKEY_LOCAL_MACHINE, device::kHardwareStateKey, L"Bluetooth", 0x1);
    IndicatorWorker poller;
    ASSERT_EQ(IndicatorWorker::kOn, PollUntilStatus(poller, IndicatorWorker::kPollBluetooth));

    poller.MarkChanging();  // as a toggle does
    Sleep(100);
    EXPECT_EQ(IndicatorWorker::kChanging, poller.Status()) << "the poll thread leaves it alone";
    EXPECT_EQ(0, poller.Query(IndicatorWorker::kPollBluetooth));
    EXPECT_EQ(IndicatorWorker::kOn, PollUntilStatus(poller, IndicatorWorker::kPollBluetooth));
}

TEST_F(RadioPoll, AQueryAfterAStopReadsAgain) {
    testreg::WriteDword(HKEY_LOCAL_MACHINE, device::kHardwareStateKey, L"Bluetooth", 0x1);
    IndicatorWorker poller;
    ASSERT_EQ(IndicatorWorker::kOn, PollUntilStatus(poller, IndicatorWorker::kPollBluetooth));
    poller.Stop();
    testreg::WriteDword(HKEY_LOCAL_MACHINE, device::kHardwareStateKey, L"Bluetooth", 0);
    EXPECT_TRUE(WaitFor([&] { return poller.Query(IndicatorWorker::kPollBluetooth) == IndicatorWorker::kOff; }));
}

// The items of one radio share its poller: one thread, which sleeps between requests, reads
// the radio once for all of them, and reuses a reading of the last second.
TEST_F(RadioPoll, ItemsOfOneRadioShareOneThreadAndItsReading) {
    testreg::WriteDword(HKEY_LOCAL_MACHINE, device::kHardwareStateKey, L"Bluetooth", 0x1);
    const std::set<DWORD> before = ThreadsOfThisProcess();
    {
        IndicatorWorker first, second, third;
        ASSERT_EQ(IndicatorWorker::kOn, PollUntilStatus(first, IndicatorWorker::kPollBluetooth));
        ASSERT_EQ(IndicatorWorker::kOn, PollUntilStatus(second, IndicatorWorker::kPollBluetooth));
        EXPECT_EQ(1u, ThreadsSince(before).size());

        // Within the second a changed radio is not read again; a switch forgets the reading.
        testreg::WriteDword(HKEY_LOCAL_MACHINE, device::kHardwareStateKey, L"Bluetooth", 0);
        EXPECT_EQ(IndicatorWorker::kOn, PollUntilStatus(third, IndicatorWorker::kPollBluetooth));
        third.MarkChanging();
        EXPECT_EQ(0, third.Query(IndicatorWorker::kPollBluetooth));
        EXPECT_EQ(IndicatorWorker::kOff, PollUntilStatus(third, IndicatorWorker::kPollBluetooth));
        // The other items take what was posted to them before, then the new reading.
        EXPECT_EQ(IndicatorWorker::kOn, first.Query(IndicatorWorker::kPollBluetooth));
        EXPECT_EQ(IndicatorWorker::kOff, PollUntilStatus(first, IndicatorWorker::kPollBluetooth));
    }
    EXPECT_TRUE(ThreadsEndWithin(before, 1000)) << "the poller ends with its last item";
}

}  // namespace
