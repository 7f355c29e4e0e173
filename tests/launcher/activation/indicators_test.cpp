// Readings of the status items, their texts, the 2000 ms cache on a test clock, and the
// change check.
#include <gtest/gtest.h>

#include "device_state/device_section.h"
#include "device/registry_places.h"
#include "device/standin_setup.h"
#include "indicators.h"
#include "launcher_item.h"
#include "registry_sandbox.h"
#include "test_hooks/test_seams.h"
#include "test_hooks/tick_source.h"
#include "worker_test_support.h"

namespace {

class IndicatorTest : public testing::Test {
protected:
    // SetUp clears every device section and both System\State trees, so each test starts with no
    // stored readings. It also points the tick source at now_, so a test moves the clock by adding
    // to now_ instead of waiting.
    void SetUp() override {
        for (const wchar_t* group : {L"Power", L"Memory", L"Sound", L"Display", L"StorageCards",
                                     L"MainStorage", L"Bluetooth", L"Telephony", L"DevicePower"})
            device::Section(group).Clear();
        testreg::DeleteTree(HKEY_CURRENT_USER, L"System\\State");
        testreg::DeleteTree(HKEY_LOCAL_MACHINE, L"System\\State");
        seams::SetWaitDivisor(100);
        seams::SetTickSource([this] { return now_; });
    }
    // TearDown resets both seams. The tick-source lambda captures this fixture, so leaving it
    // installed would let later code call into a destroyed object.
    void TearDown() override {
        seams::SetTickSource(nullptr);
        seams::SetWaitDivisor(1);
    }

    // The tests vary only the kind. Name and title are fixed and the store is null.
    static LauncherItem Item(int kind) { return LauncherItem(kind, L"f", L"t", L"", L"", nullptr); }

    // Starting well above zero lets a test set now_ to 10 later, a value below the last read time,
    // to act as a wrapped clock.
    DWORD now_ = 100000;
};

TEST_F(IndicatorTest, ReadingsByKind) {
    device::Section(L"Power").WriteDword(L"BatteryLifePercent", 64);
    device::Section memory(L"Memory");
    memory.WriteDword(L"TotalPhysKB", 65536);
    memory.WriteDword(L"AvailPhysKB", 20 * 1024);
    memory.WriteDword(L"MemoryLoad", 70);
    device::Section(L"Sound").WriteDword(L"SoundType", 2);
    device::Section(L"Sound").WriteDword(L"WaveOutVolume", 0x8000FFFF);  // left 100 %, right 50 %
    device::Section(L"Display").WriteDword(L"Orientation", 2);
    device::SetMissedCalls(4);
    device::SetUnreadCount(device::kOtherEmailUnreadKey, 0);
    device::SetUnreadCount(device::kTotalEmailUnreadKey, 3);
    device::SetUnreadCount(device::kSmsUnreadKey, 7);

    // Memory is expected as value 30, which is 100 minus MemoryLoad 70, and aux 20, which is
    // 20*1024 KB of free memory in megabytes. Each volume kind expects 50 from 0x8000FFFF: the
    // quieter of the two 16-bit channels is 0x8000 of 0xFFFF. Kind 77 and the program and task
    // kinds read -1 for both fields.
    struct Row {
        int kind, value, aux;
    } rows[] = {
        {kKindBattery, 64, -1},   {kKindMemory, 30, 20},     {kKindMail, 3, -1},
        {kKindMissedCalls, 4, -1}, {kKindSms, 7, -1},        {kKindBrightness, 0, 0},
        {kKindRingMode, 1, 50},   {kKindVolumeUp, 50, 50},   {kKindVolumeDown, 50, 50},
        {kKindRotate90, 2, 0},    {kKindRotate270, 2, 0},    {kKindProgram, -1, -1},
        {kKindTask, -1, -1},      {77, -1, -1},
    };
    // SCOPED_TRACE puts the failing row's kind into the failure message.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        LauncherItem item = Item(r.kind);
        const LauncherItem::Reading reading = item.IndicatorValue();
        EXPECT_EQ(r.value, reading.value);
        EXPECT_EQ(r.aux, reading.aux);
    }
}

TEST_F(IndicatorTest, UnreadableSourcesGiveZeroOrUnknown) {
    device::Section(L"Sound").WriteDword(L"QueryFails", 1);
    device::Section(L"Display").WriteDword(L"Fails", 1);
    EXPECT_EQ(kRingUnknown, ReadRingMode());
    EXPECT_EQ(0, ReadDisplayOrientation());
    EXPECT_EQ(0, ReadMailCount());  // no key at all
    // Other types of the sound profile are unknown too.
    device::Section(L"Sound").WriteDword(L"QueryFails", 0);
    device::Section(L"Sound").WriteDword(L"SoundType", 1);
    EXPECT_EQ(kRingUnknown, ReadRingMode());
}

TEST_F(IndicatorTest, BatteryTexts) {
    device::Section power(L"Power");
    // A row is charging (1) when ACLineStatus is 1, even at 100 %, or when BatteryFlag is 8. A
    // percent of 255 or 0 gives no text, yet ShowsValue stays true in every row.
    struct Row {
        DWORD ac, flag, percent;
        int charging;
        const wchar_t* text;
    } rows[] = {
        {0, 1, 64, -1, L"64%"},
        {0, 1, 255, -1, L""},      // unknown percent: no text
        {1, 1, 100, 1, L"+++"},    // on AC even when full
        {0, 8, 40, 1, L"+++"},     // charging flag
        {0, 1, 0, -1, L""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.percent);
        power.WriteDword(L"ACLineStatus", r.ac);
        power.WriteDword(L"BatteryFlag", r.flag);
        power.WriteDword(L"BatteryLifePercent", r.percent);
        LauncherItem item = Item(kKindBattery);
        EXPECT_EQ(r.charging, item.ChargingState());
        int value = -5;
        EXPECT_EQ(r.text, item.IndicatorText(&value));
        EXPECT_TRUE(item.ShowsValue());
    }
}

// SetUp left no counts. A zero count hides the value and gives empty text. A non-zero other-mail
// count replaces the total, so 5 wins over 3.
TEST_F(IndicatorTest, CountsShowOnlyWhenNonZero) {
    LauncherItem mail = Item(kKindMail), calls = Item(kKindMissedCalls), sms = Item(kKindSms);
    EXPECT_FALSE(mail.ShowsValue());
    EXPECT_FALSE(calls.ShowsValue());
    EXPECT_EQ(L"", sms.IndicatorText(nullptr));

    device::SetUnreadCount(device::kTotalEmailUnreadKey, 3);
    device::SetMissedCalls(2);
    EXPECT_TRUE(mail.ShowsValue());
    EXPECT_EQ(L"3", mail.IndicatorText(nullptr));
    EXPECT_EQ(L"2", calls.IndicatorText(nullptr));
    // The other-mail count wins when it is not zero.
    device::SetUnreadCount(device::kOtherEmailUnreadKey, 5);
    EXPECT_EQ(L"5", mail.IndicatorText(nullptr));
}

// 0x80008000 puts 0x8000 in both channels, which reads as 50. Moving the clock 5000 ms, past the
// 2000 ms cache, makes the zeroed volume count. Its text is then empty, while ShowsValue still
// holds.
TEST_F(IndicatorTest, SoundTextsCarryTheVolume) {
    device::Section(L"Sound").WriteDword(L"WaveOutVolume", 0x80008000);
    LauncherItem ring = Item(kKindRingMode);
    int value = 0;
    EXPECT_EQ(L"50", ring.IndicatorText(&value));
    EXPECT_EQ(50, value);
    now_ += 5000;
    device::Section(L"Sound").WriteDword(L"WaveOutVolume", 0);
    EXPECT_EQ(L"", ring.IndicatorText(&value));
    EXPECT_TRUE(ring.ShowsValue());
}

// Below 1024 MB the text is in M, and zero or less gives <1M. From 1024 on, the text is mb/1024, a
// point, and the remainder's own digits, cut so the number has at most five characters. So 1536
// gives 1.512G, 1029 gives 1.5G, 15*1024+512 gives 15.51G, and 150*1024+999 gives 150.9G.
TEST_F(IndicatorTest, SizeText) {
    struct Row {
        int mb;
        const wchar_t* text;
    } rows[] = {
        {0, L"<1M"},          {-4, L"<1M"},          {512, L"512M"},     {1023, L"1023M"},
        {1024, L"1.0G"},      {1536, L"1.512G"},     {1029, L"1.5G"},    {15 * 1024 + 512, L"15.51G"},
        {150 * 1024 + 999, L"150.9G"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mb);
        EXPECT_EQ(r.text, SizeText(r.mb));
    }
}

TEST_F(IndicatorTest, CacheHoldsForTwoSecondsOfTheClock) {
    device::Section sound(L"Sound");
    sound.WriteDword(L"WaveOutVolume", 0xFFFFFFFF);
    LauncherItem volume = Item(kKindVolumeUp);
    EXPECT_EQ(100, volume.IndicatorValue().value);

    sound.WriteDword(L"WaveOutVolume", 0x80008000);
    // 1999 ms after the first read, the earlier value of 100 still answers, although the stored
    // volume is already 50.
    now_ += 1999;
    EXPECT_EQ(100, volume.IndicatorValue().value) << "still within 2000 ms";
    now_ += 1;
    EXPECT_EQ(50, volume.IndicatorValue().value) << "2000 ms on, read anew";

    // A clock that wrapped reads anew at once.
    sound.WriteDword(L"WaveOutVolume", 0);
    now_ = 10;
    EXPECT_EQ(0, volume.IndicatorValue().value);

    // Kinds without an aux are read on every call.
    LauncherItem battery = Item(kKindBattery);
    device::Section(L"Power").WriteDword(L"BatteryLifePercent", 30);
    EXPECT_EQ(30, battery.IndicatorValue().value);
    device::Section(L"Power").WriteDword(L"BatteryLifePercent", 31);
    EXPECT_EQ(31, battery.IndicatorValue().value);
}

TEST_F(IndicatorTest, ChangeCheck) {
    device::Section memory(L"Memory");
    memory.WriteDword(L"TotalPhysKB", 65536);
    memory.WriteDword(L"AvailPhysKB", 20 * 1024);
    memory.WriteDword(L"MemoryLoad", 70);
    LauncherItem item = Item(kKindMemory);
    // The first check only records the current reading. With the clock at 2000 ms steps, the free
    // megabytes moving from 20 to 21 count as a change. MemoryLoad falling from 70 to 10 moves the
    // value from 30 to 90 and also counts.
    EXPECT_FALSE(item.IndicatorChanged()) << "the first check never reports";
    now_ += 2000;
    EXPECT_FALSE(item.IndicatorChanged());
    // Only the free megabytes move.
    memory.WriteDword(L"AvailPhysKB", 21 * 1024);
    now_ += 2000;
    EXPECT_TRUE(item.IndicatorChanged());
    now_ += 2000;
    EXPECT_FALSE(item.IndicatorChanged());
    memory.WriteDword(L"MemoryLoad", 10);
    now_ += 2000;
    EXPECT_TRUE(item.IndicatorChanged());

    // Charging alone counts as a change of a battery item.
    LauncherItem battery = Item(kKindBattery);
    device::Section(L"Power").WriteDword(L"BatteryLifePercent", 100);
    // A battery item is read on every call, so it needs no clock step. Turning AC on flips the
    // charging state while the percent stays at 100.
    EXPECT_FALSE(battery.IndicatorChanged());
    device::Section(L"Power").WriteDword(L"ACLineStatus", 1);
    EXPECT_TRUE(battery.IndicatorChanged());
}

TEST_F(IndicatorTest, StorageFromTheMonitor) {
    // The card has 2048 MB in all and 1536 MB free, giving a value of 75 (1536/2048) and a text of
    // SizeText(1536), which is 1.512G. Each WaitFor try moves the clock 2000 ms, so a cached zero
    // aux is dropped and the monitor's sample is read.
    device::AddStorageCard(L"Storage Card", 2048, 1536);
    LauncherItem card = Item(kKindStorageCard);
    // The monitor's first sample comes from its own thread.
    ASSERT_TRUE(WaitFor([&] {
        now_ += 2000;
        return card.IndicatorValue().aux != 0;
    }));
    EXPECT_EQ(75, card.IndicatorValue().value);
    EXPECT_EQ(L"1.512G", card.IndicatorText(nullptr));

    // A main store of 128 MB with 0 free gives value 0 and, per the assertion's message, neither a
    // size nor a percent text.
    device::SetMainStorage(128, 0);
    LauncherItem main = Item(kKindMainStorage);
    EXPECT_TRUE(WaitFor([&] {
        now_ += 2000;
        main.IndicatorValue();
        return main.storageMonitor && main.storageMonitor->Valid();
    }));
    now_ += 2000;
    EXPECT_EQ(0, main.IndicatorValue().value);
    EXPECT_EQ(L"", main.IndicatorText(nullptr)) << "nothing free: no size and no percent";
}

TEST_F(IndicatorTest, RadioReadsSwitchingThenThePolledState) {
    // The hardware state marks Bluetooth on. Until the poll worker has posted a status, the item
    // reads kRadioSwitching. After that it reads kRadioOn with aux 0.
    testreg::WriteDword(HKEY_LOCAL_MACHINE, device::kHardwareStateKey, L"Bluetooth", 0x1);
    LauncherItem bt = Item(kKindBluetooth);
    EXPECT_EQ(kRadioSwitching, bt.IndicatorValue().value) << "nothing polled yet";
    ASSERT_TRUE(WaitFor([&] {
        now_ += 2000;
        return bt.IndicatorValue().value != kRadioSwitching;
    }));
    now_ += 2000;
    EXPECT_EQ(kRadioOn, bt.IndicatorValue().value);
    EXPECT_EQ(0, bt.IndicatorValue().aux);
}

}  // namespace
