// The system actions against the stand-in device: volume arithmetic, ring-mode cycle,
// rotation, reset only after Yes, power key, radio toggles and the touch feedback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/bluetooth.h"
#include "device/ce_sound.h"
#include "device_state/device_section.h"
#include "device/registry_places.h"
#include "indicators.h"
#include "item_activation.h"
#include "item_store.h"
#include "registry_sandbox.h"
#include "system_actions.h"
#include "test_hooks/test_seams.h"
#include "test_hooks/tick_source.h"
#include "worker_test_support.h"

namespace {

// The wave-out value whose quieter channel reads as exactly `percent`.
DWORD VolumeFor(int percent) {
    const DWORD level = (DWORD(percent) * 65535 + 99) / 100;
    return level * 65537;
}

// The wave-out value that setting `percent` stores.
DWORD SetValueFor(int percent) { return DWORD(WORD(DWORD(percent * 655.35))) * 65537u; }

class SystemActionTest : public WorkerTest {
protected:
    void SetUp() override {
        WorkerTest::SetUp();
        for (const wchar_t* group : {L"Sound", L"Power", L"Keys", L"Vibrate", L"Led"})
            device::Section(group).Clear();
        testreg::DeleteTree(HKEY_CURRENT_USER, L"ControlPanel");
        seams::SetTickSource([this] { return now_; });
    }
    void TearDown() override {
        seams::SetTickSource(nullptr);
        seams::SetMessageBoxHook(nullptr);
        WorkerTest::TearDown();
    }

    std::unique_ptr<LauncherItem> Item(int kind) {
        return std::make_unique<LauncherItem>(kind, L"f", L"t", L"", L"", &store_);
    }
    // A fresh reading of the Bluetooth poll, taken as the host's refresh takes it. The
    // changing mark (as a toggle sets it) drops what was posted, so the first status the
    // queries see is the poll's next post; that one may have been read before the clock moved,
    // so it is taken and the one after it answers.
    static int PolledStatus(LauncherItem& item) {
        int status = 0;
        for (int round = 0; round < 2; ++round) {
            item.pollWorker.MarkChanging();
            WaitFor([&] {
                return (status = item.pollWorker.Query(IndicatorWorker::kPollBluetooth)) != 0;
            }, 3000);
        }
        return status;
    }
    static DWORD WaveOut() { return device::Section(L"Sound").ReadDword(L"WaveOutVolume", 0); }

    DWORD now_ = 500000;
    ItemStore store_;
};

TEST_F(SystemActionTest, VolumeSteps) {
    struct Row {
        int kind, from, to;
    } rows[] = {
        {kKindVolumeUp, 50, 70},  {kKindVolumeUp, 80, 100}, {kKindVolumeUp, 81, 100},
        {kKindVolumeUp, 85, 100}, {kKindVolumeUp, 0, 20},   {kKindVolumeDown, 50, 30},
        {kKindVolumeDown, 20, 0}, {kKindVolumeDown, 15, 0}, {kKindVolumeDown, 100, 80},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.kind << " from " << r.from);
        device::Section(L"Sound").WriteDword(L"WaveOutVolume", VolumeFor(r.from));
        ActivateItem(Item(r.kind).get());
        EXPECT_EQ(SetValueFor(r.to), WaveOut());
    }
}

TEST_F(SystemActionTest, SetVolumeStoresAndAnnounces) {
    device::Section sound(L"Sound");
    // Without "ControlPanel\Volume" only the wave-out volume changes.
    SetVolume(40);
    EXPECT_EQ(SetValueFor(40), WaveOut());
    EXPECT_FALSE(testreg::KeyExists(HKEY_CURRENT_USER, L"ControlPanel\\Volume"));
    EXPECT_EQ(1u, sound.ReadDword(L"AudioUpdates", 0));

    testreg::CreateKey(HKEY_CURRENT_USER, L"ControlPanel\\Volume");
    SetVolume(150);  // clamped
    EXPECT_EQ(0xFFFFFFFFu, WaveOut());
    EXPECT_EQ(0xFFFFFFFFu, testreg::ReadDword(HKEY_CURRENT_USER, L"ControlPanel\\Volume", L"Volume", 0));
    SetVolume(-3);
    EXPECT_EQ(0u, WaveOut());
    EXPECT_EQ(0u, testreg::ReadDword(HKEY_CURRENT_USER, L"ControlPanel\\Volume", L"Volume", 7));
    EXPECT_EQ(3u, sound.ReadDword(L"AudioUpdates", 0));
}

TEST_F(SystemActionTest, TwoTapsWithinTheCacheStartFromTheSameValue) {
    device::Section(L"Sound").WriteDword(L"WaveOutVolume", VolumeFor(50));
    auto up = Item(kKindVolumeUp);
    ActivateItem(up.get());
    ActivateItem(up.get());
    EXPECT_EQ(SetValueFor(70), WaveOut());
    now_ += 2000;
    ActivateItem(up.get());
    EXPECT_EQ(SetValueFor(89), WaveOut()) << "read anew: 69 (truncated) + 20";
}

TEST_F(SystemActionTest, VolumeUpTurnsTheSoundOnFirst) {
    device::Section sound(L"Sound");
    sound.WriteDword(L"SoundType", SND_SOUNDTYPE_VIBRATE);
    ActivateItem(Item(kKindVolumeUp).get());
    EXPECT_EQ(std::vector<std::wstring>{L"0 1"}, sound.ReadLog(L"SetSound"));
    // Already on: the profile is left alone; volume down never touches it.
    ActivateItem(Item(kKindVolumeUp).get());
    sound.WriteDword(L"SoundType", SND_SOUNDTYPE_NONE);
    ActivateItem(Item(kKindVolumeDown).get());
    EXPECT_EQ(1u, sound.ReadLog(L"SetSound").size());
}

TEST_F(SystemActionTest, RingModeCycle) {
    device::Section sound(L"Sound");
    struct Row {
        DWORD type;  // as stored
        const wchar_t* set;  // null: nothing set
    } rows[] = {
        {SND_SOUNDTYPE_ON, L"2 1"}, {SND_SOUNDTYPE_VIBRATE, L"3 1"}, {SND_SOUNDTYPE_NONE, L"0 1"},
        {SND_SOUNDTYPE_FILE, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        sound.Clear();
        sound.WriteDword(L"SoundType", r.type);
        ActivateItem(Item(kKindRingMode).get());
        const std::vector<std::wstring> log = sound.ReadLog(L"SetSound");
        if (r.set)
            EXPECT_EQ(std::vector<std::wstring>{r.set}, log);
        else
            EXPECT_TRUE(log.empty());
    }
    sound.Clear();
    sound.WriteDword(L"QueryFails", 1);
    ActivateItem(Item(kKindRingMode).get());
    EXPECT_TRUE(sound.ReadLog(L"SetSound").empty());
}

TEST_F(SystemActionTest, RotationTurnsBackUprightFromItsOwnAngle) {
    device::Section display(L"Display");
    struct Row {
        DWORD current;
        int kind;
        const wchar_t* set;
    } rows[] = {
        {0, kKindRotate90, L"1"},  {1, kKindRotate90, L"0"},  {1, kKindRotate180, L"2"},
        {2, kKindRotate180, L"0"}, {0, kKindRotate270, L"4"}, {4, kKindRotate270, L"0"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.kind << " at " << r.current);
        display.Clear();
        display.WriteDword(L"Orientation", r.current);
        auto item = Item(r.kind);
        ActivateItem(item.get());
        ASSERT_TRUE(WaitFor([&] { return !display.ReadLog(L"Changes").empty(); }));
        item->rotationWorker.Stop();
        EXPECT_EQ(std::vector<std::wstring>{r.set}, display.ReadLog(L"Changes"));
    }
}

TEST_F(SystemActionTest, SoftResetOnlyAfterYes) {
    std::vector<std::wstring> asked;
    int answer = IDNO;
    seams::SetMessageBoxHook([&](HWND, const wchar_t* text, const wchar_t* caption, UINT type) {
        asked.push_back(std::wstring(text) + L"|" + caption);
        EXPECT_EQ(UINT(MB_YESNOCANCEL | MB_ICONQUESTION), type);
        return answer;
    });
    device::Section power(L"Power");
    for (int a : {IDNO, IDCANCEL, IDOK}) {
        answer = a;
        ActivateItem(Item(kKindSoftReset).get());
    }
    EXPECT_TRUE(power.ReadLog(L"ExitWindows").empty());
    answer = IDYES;
    ActivateItem(Item(kKindSoftReset).get());
    EXPECT_EQ(std::vector<std::wstring>{L"2"}, power.ReadLog(L"ExitWindows"));
    ASSERT_EQ(4u, asked.size());
    EXPECT_EQ(L"Do you want to soft RESET phone?|Movarin Launcher", asked[0]);
}

TEST_F(SystemActionTest, PowerOffPressesThePowerKey) {
    ActivateItem(Item(kKindPowerOff).get());
    EXPECT_EQ((std::vector<std::wstring>{L"DF 4", L"DF 6"}), device::Section(L"Keys").ReadLog(L"Events"));
    EXPECT_TRUE(device::Section(L"Power").ReadLog(L"ExitWindows").empty());
}

TEST_F(SystemActionTest, RadioToggleWhileItsSwitchRunsDoesNothing) {
    device::Section bluetooth(L"Bluetooth");
    testreg::WriteDword(HKEY_LOCAL_MACHINE, device::kHardwareStateKey, L"Bluetooth", 0);
    bluetooth.WriteDword(L"SwitchDelayMs", 300);
    auto bt = Item(kKindBluetooth);
    bt->IndicatorValue();
    ActivateItem(bt.get());
    EXPECT_EQ(now_ - 10000, bt->indicator.valueTime) << "the next reading is fresh";
    EXPECT_EQ(kRadioSwitching, bt->IndicatorValue().value);
    ActivateItem(bt.get());  // the same radio is still switching
    ASSERT_TRUE(WaitFor([&] { return bt->setWorker.RunningState() == IndicatorWorker::kFinished; }));
    EXPECT_EQ(std::vector<std::wstring>{L"SetMode 2"}, bluetooth.ReadLog(L"Events"));

    // Once that switch ended, a toggle switches again at once.
    ActivateItem(bt.get());
    ASSERT_TRUE(WaitFor([&] { return bluetooth.ReadLog(L"Events").size() == 2; }));
    EXPECT_EQ(L"SetMode 1", bluetooth.ReadLog(L"Events")[1]);
}

// For a minute after a Bluetooth toggle the poll asks the library, whose answer comes first,
// rather than the published state. The window is kept on the launcher's one clock, also when
// that clock wraps during it.
TEST_F(SystemActionTest, AfterABluetoothToggleThePollAsksTheLibraryForAMinute) {
    for (DWORD start : {DWORD(500000), DWORD(0xFFFFFFFF - 20000)}) {
        SCOPED_TRACE(start);
        now_ = start;
        device::Section bluetooth(L"Bluetooth");
        bluetooth.Clear();
        bluetooth.WriteDword(L"Mode", BTH_POWER_OFF);
        testreg::WriteDword(HKEY_LOCAL_MACHINE, device::kHardwareStateKey, L"Bluetooth", 0);
        auto bt = Item(kKindBluetooth);
        ActivateItem(bt.get());
        ASSERT_TRUE(WaitFor([&] { return bt->setWorker.RunningState() == IndicatorWorker::kFinished; }));
        // The switch made the radio discoverable; the published state lags behind it.
        testreg::WriteDword(HKEY_LOCAL_MACHINE, device::kHardwareStateKey, L"Bluetooth", 0);
        now_ += 30000;
        EXPECT_EQ(IndicatorWorker::kDiscoverable, PolledStatus(*bt));

        // Past the minute the published state answers again.
        now_ += 31000;
        EXPECT_EQ(IndicatorWorker::kOff, PolledStatus(*bt));
        bt->pollWorker.Stop();
    }
}

TEST_F(SystemActionTest, TouchFeedback) {
    Vibrate(0, 33);
    EXPECT_EQ(std::vector<std::wstring>{L"0 1 33"}, device::Section(L"Vibrate").ReadLog(L"Events"));
    // The other platforms pulse the last LED (the vibrator) and keep the thread's priority.
    const int before = GetThreadPriority(GetCurrentThread());
    Vibrate(1, 5);
    EXPECT_EQ((std::vector<std::wstring>{L"1 1", L"1 0"}), device::Section(L"Led").ReadLog(L"Events"));
    EXPECT_EQ(before, GetThreadPriority(GetCurrentThread()));
    LedOn(0);
    EXPECT_EQ(1u, device::Section(L"Led").ReadDword(L"Led0", 0));
}

}  // namespace
