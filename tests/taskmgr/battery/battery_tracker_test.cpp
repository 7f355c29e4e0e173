// The battery tracker's states and estimates on a test tick count.
#include <gtest/gtest.h>

#include "battery_tracker.h"
#include "device_state/device_section.h"
#include "test_hooks/tick_source.h"

namespace {

constexpr DWORD kSecond = 1000;
constexpr DWORD kMinute = 60 * kSecond;

class BatteryTrackerTest : public testing::Test {
protected:
    void SetUp() override { seams::SetTickSource([this] { return now_; }); }
    void TearDown() override { seams::SetTickSource(nullptr); }

    // One feed as the task manager gives it: Update, then Correct with the same percentage.
    void Feed(int percent, BYTE flag = 1) {
        SYSTEM_POWER_STATUS_EX2 status{};
        status.BatteryLifePercent = static_cast<BYTE>(percent);
        status.BatteryFlag = flag;
        tracker_.Update(status);
        tracker_.Correct(percent);
    }
    void Advance(DWORD span) { now_ += span; }
    LONGLONG RemainingMinutes() const {
        const LONGLONG s = tracker_.RemainingSeconds();
        return s < 0 ? -1 : s / 60;
    }
    void Configure(bool autoCorrection, DWORD minutes) {
        tracker_.autoCorrection = autoCorrection;
        tracker_.fullMinutes = minutes;
        tracker_.Reset();
    }

    DWORD now_ = 5000000;  // the device has been up for an hour and more
    BatteryTracker tracker_;
};

TEST_F(BatteryTrackerTest, WithoutAutoCorrectionTheEstimateIsProportionalAndCountsDown) {
    Configure(false, 600);
    Feed(50);  // the first feed only starts the clock; Correct renews at once
    EXPECT_EQ(300, RemainingMinutes());
    Advance(2 * kMinute);
    Feed(50);
    EXPECT_EQ(298, RemainingMinutes());  // counting down, not renewed within 5 minutes
    Advance(3 * kMinute);
    Feed(40);
    EXPECT_EQ(240, RemainingMinutes());  // renewed after 5 minutes with the new percentage
    EXPECT_EQ(BatteryTracker::kIdle, tracker_.state());
}

// The tick count wraps after 49 days; the countdown goes on across it.
TEST_F(BatteryTrackerTest, TheCountdownRunsOnAcrossTheTickCountsWrap) {
    now_ = 0xFFFFFFFF - kMinute;
    Configure(false, 600);
    Feed(50);
    Advance(3 * kMinute);
    Feed(50);
    EXPECT_EQ(297, RemainingMinutes());
}

TEST_F(BatteryTrackerTest, ZeroFullBatteryMinutesAreTakenAs480) {
    Configure(false, 0);
    EXPECT_EQ(480u, tracker_.fullMinutes);
    Feed(100);
    EXPECT_EQ(480, RemainingMinutes());
}

TEST_F(BatteryTrackerTest, ThreeFallingSamplesGiveALineThroughTheLastTwo) {
    Configure(true, 480);
    Feed(100);
    EXPECT_EQ(-1, tracker_.RemainingSeconds());  // idle: no estimate with auto correction
    Advance(10 * kSecond);
    Feed(100);
    EXPECT_EQ(BatteryTracker::kMeasuring, tracker_.state());
    EXPECT_EQ(480, RemainingMinutes());
    Advance(5 * kMinute);
    Feed(90);
    EXPECT_EQ(2u, tracker_.samples().size());
    Advance(5 * kMinute);
    Feed(80);
    ASSERT_EQ(BatteryTracker::kEstimating, tracker_.state());
    // 10 points in 5 minutes: from 80 % to 0 % takes 40 minutes.
    EXPECT_EQ(40, RemainingMinutes());
    LONGLONG empty = 0;
    ASSERT_TRUE(tracker_.Extrapolate(0, &empty));
    EXPECT_EQ(static_cast<LONGLONG>(now_) + 40 * kMinute, empty);
}

TEST_F(BatteryTrackerTest, AQuickDropIsNotRecordedAndAllowsAnImmediateCorrection) {
    Configure(true, 480);
    Feed(100);
    Advance(10 * kSecond);
    Feed(100);  // measuring, corrected just now
    Advance(1 * kMinute);
    Feed(90);
    EXPECT_EQ(1u, tracker_.samples().size());
    EXPECT_EQ(432, RemainingMinutes());  // 90 % of 480, not the countdown's 479
}

TEST_F(BatteryTrackerTest, ChargingIsTimedAndUnpluggingStartsAfresh) {
    Configure(true, 480);
    Feed(60);
    Advance(10 * kSecond);
    Feed(60);
    ASSERT_EQ(BatteryTracker::kMeasuring, tracker_.state());
    Feed(60, 8);
    EXPECT_EQ(BatteryTracker::kCharging, tracker_.state());
    Advance(90 * kSecond);
    Feed(70, 8);
    EXPECT_EQ(90, tracker_.SecondsInState());
    Feed(70, 1);
    EXPECT_EQ(BatteryTracker::kIdle, tracker_.state());
    EXPECT_TRUE(tracker_.samples().empty());
    // The reset restarted the clock: one feed starts it, the next takes the first sample.
    Feed(70, 1);
    Advance(10 * kSecond);
    Feed(70, 1);
    EXPECT_EQ(BatteryTracker::kMeasuring, tracker_.state());
}

TEST_F(BatteryTrackerTest, AnUnknownPercentageChangesNothingButTheCountdown) {
    Configure(false, 600);
    Feed(50);
    Advance(6 * kMinute);
    Feed(255);
    // Counted down by 6 minutes; not renewed as 255 % of a full battery.
    EXPECT_EQ(294, RemainingMinutes());
    Advance(1 * kMinute);
    Feed(50);
    EXPECT_EQ(300, RemainingMinutes());
}

TEST_F(BatteryTrackerTest, TwoSamplesOfOnePercentageGiveNoLine) {
    Configure(true, 480);
    Feed(100);
    Advance(10 * kSecond);
    Feed(100);
    Advance(5 * kMinute);
    Feed(90);
    Advance(5 * kMinute);
    Feed(80);
    ASSERT_EQ(BatteryTracker::kEstimating, tracker_.state());
    // The estimate runs out while the battery is back at the second sample's 90 %: the last
    // sample then holds 90 % too.
    Advance(41 * kMinute);
    Feed(90);
    ASSERT_EQ(3u, tracker_.samples().size());
    EXPECT_EQ(90, tracker_.samples().back().percent);
    LONGLONG when = 0;
    EXPECT_FALSE(tracker_.Extrapolate(0, &when));
    EXPECT_EQ(-1, tracker_.RemainingSeconds());
}

TEST(BatteryDetails, VoltageOrCurrentCountAsDetails) {
    device::Section power(L"Power");
    struct Row {
        DWORD voltage, current;
        bool details;
    } rows[] = {{3900, 0, true}, {0, 120, true}, {0, 0, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.voltage << " mV " << r.current << " mA");
        power.WriteDword(L"BatteryVoltage", r.voltage);
        power.WriteDword(L"BatteryCurrent", r.current);
        EXPECT_EQ(r.details, BatteryReportsDetails());
    }
    power.Clear();
}

}  // namespace
