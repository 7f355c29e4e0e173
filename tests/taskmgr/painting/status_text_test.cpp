// The texts of the status line: memory, battery and processor numbers, remaining battery time
// from the power status or the tracker, the product name of the desktop suite.
#include "paint_fixture.h"

#include "translation.h"

namespace {

constexpr wchar_t kInstallKey[] = L"Software\\MovarinTaskManager\\TaskManager";
constexpr DWORD kSecond = 1000;
constexpr DWORD kMinute = 60 * kSecond;

class StatusTextTest : public PaintTest {
protected:
    void SetUp() override {
        PaintTest::SetUp();
        ClearCachedLanguage();
    }
    void SetPower(DWORD percent, DWORD flag = BATTERY_FLAG_HIGH, DWORD ac = 0) {
        device::Section power(L"Power");
        power.WriteDword(L"BatteryLifePercent", percent);
        power.WriteDword(L"BatteryFlag", flag);
        power.WriteDword(L"ACLineStatus", ac);
    }
    // The settings as the options dialog saves them; the next refresh loads them.
    void SaveBatterySettings(DWORD autoCorrection, DWORD minutes) {
        SettingsKey settings(L"TaskManager", L"Movarin");
        settings.SetDWORD(L"IsAutoBattery", autoCorrection);
        settings.SetDWORD(L"BatteryMinutes", minutes);
        settings.SetDWORD(L"LastModifiedTime", settings.GetDWORD(L"LastModifiedTime", 0) + 1);
    }
    // A refresh after `span` ms (the tracker is fed at most every 10 seconds).
    void RefreshAfter(DWORD span) {
        Pass(span);
        Refresh();
    }
};

TEST_F(StatusTextTest, TheStatusLineByState) {
    EXPECT_EQ(L"Movarin Manager is loading... ", painter_.StatusText(false));
    testreg::WriteString(HKEY_CURRENT_USER, kInstallKey, L"ProductName", L"Movarin Desktop");
    EXPECT_EQ(L"Movarin Desktop is loading... ", painter_.StatusText(false));
    testreg::DeleteTree(HKEY_CURRENT_USER, kInstallKey);

    services_->programs = {MakeProgram(10, 0x100, L"pword.exe", L"Word")};
    Refresh();
    EXPECT_EQ(L"19 free of 64 MB.80% battery.", painter_.StatusText(false));
    EXPECT_EQ(L"19 free of 64 MB.80% battery.", painter_.StatusText(true))
        << "the system row is selected";
    actions_.KeyDown(VK_RIGHT);
    Row(1).memory = 4;
    EXPECT_EQ(L"Word. 4 Mb.", painter_.StatusText(true));
    EXPECT_EQ(L"19 free of 64 MB.80% battery.0% CPU.", painter_.StatusText(false))
        << "the selection switched the meter on";

    // The small texts come with the small cells, on the next refresh.
    SettingsKey(L"TaskManager", L"Movarin").SetDWORD(L"IconIsSmall", 1);
    Refresh();
    EXPECT_EQ(L"19 of 64MB.80%.0% CPU.", painter_.StatusText(false));
}

TEST_F(StatusTextTest, TheProcessorTextEndsAMinuteAfterTheLastSelection) {
    Refresh();
    Paint(true);  // gaining the focus switches the meter on
    EXPECT_NE(std::wstring::npos, painter_.StatusText(false).find(L"CPU"));
    Pass(58 * kSecond);
    Refresh();  // 59 seconds on
    EXPECT_NE(std::wstring::npos, painter_.StatusText(false).find(L"CPU"));
    Pass(1 * kSecond);
    EXPECT_EQ(1, Refresh()) << "61 seconds on, the timer's refresh pauses it, to be painted";
    EXPECT_EQ(std::wstring::npos, painter_.StatusText(false).find(L"CPU"));
    actions_.ClickDispatch(5, 5, 0);  // a tap on the system cell
    EXPECT_NE(std::wstring::npos, painter_.StatusText(false).find(L"CPU"));
}

TEST_F(StatusTextTest, BatteryTextsFromThePowerStatus) {
    struct Case {
        const char* what;
        DWORD percent, flag, ac, lifeTime;
        const wchar_t* text;
    } cases[] = {
        {"not known", 255, 1, 0, 0xFFFFFFFF, L" "},
        {"a percentage only", 80, 1, 0, 0xFFFFFFFF, L"80% battery."},
        {"a remaining time", 80, 1, 0, 5400, L"1h 30 min (80%) battery remaining."},
        {"charging", 40, BATTERY_FLAG_CHARGING, 0, 0xFFFFFFFF, L"charging."},
        {"on mains", 100, 1, AC_LINE_ONLINE, 0xFFFFFFFF, L"charging."},
        {"charging and low is no plain charging", 40, BATTERY_FLAG_CHARGING | BATTERY_FLAG_LOW, 0,
         0xFFFFFFFF, L"40% battery."},
    };
    device::Section power(L"Power");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetPower(c.percent, c.flag, c.ac);
        power.WriteDword(L"BatteryLifeTime", c.lifeTime);
        Refresh();
        EXPECT_EQ(c.text, painter_.BatteryText());
    }
}

TEST_F(StatusTextTest, RemainingTimesInWords) {
    struct Case {
        LONGLONG seconds;
        bool charging, small;
        const wchar_t* text;
    } cases[] = {
        {2 * 86400 + 3 * 3600 + 59, false, false, L"2 days 3h (50%) battery remaining."},
        {86400 + 3600, false, false, L"1 day 1h (50%) battery remaining."},
        {5 * 3600 + 7 * 60 + 5, false, false, L"5h 7 min (50%) battery remaining."},
        {59, false, false, L"0 min (50%) battery remaining."},
        {3 * 86400, true, false, L"3 days 0h charging."},
        {86400, true, false, L"1 day 0h charging."},
        {3600 + 60, true, false, L"1h 1 min charging."},
        {600, true, false, L"10 min charging."},
        {2 * 86400, false, true, L"2 days 0h (50%)."},
        {86400, false, true, L"1 day 0h (50%)."},
        {3600 + 120, false, true, L"1h 2 (50%)."},
        {120, false, true, L"2 min (50%)."},
        {2 * 86400, true, true, L"2 days 0h charging."},
        {86400, true, true, L"1 day 0h charging."},
        {7200, true, true, L"2h 0 min charging."},
        {60, true, true, L"1 min charging."},
    };
    SettingsKey settings(L"TaskManager", L"Movarin");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << (c.charging ? " charging" : "")
                                        << (c.small ? " small" : ""));
        settings.SetDWORD(L"IconIsSmall", c.small ? 1 : 0);
        Refresh();
        EXPECT_EQ(c.text, painter_.FormatBatteryTime(50, c.seconds, c.charging));
    }
}

TEST_F(StatusTextTest, TheChargingTimeCountsFromThePlug) {
    SetPower(40, BATTERY_FLAG_CHARGING);
    Refresh();
    RefreshAfter(10 * kSecond);  // the tracker sees the charger
    EXPECT_EQ(L"charging.", painter_.BatteryText());
    RefreshAfter(5 * kMinute);
    EXPECT_EQ(L"5 min charging.", painter_.BatteryText());
}

TEST_F(StatusTextTest, TheLanguageChosenElsewhereShowsAfterTheChangeMark) {
    Refresh();
    EXPECT_EQ(L"80% battery.", painter_.BatteryText());
    SettingsKey settings(L"TaskManager", L"Movarin");
    settings.SetDWORD(L"LanguageID", 1031);
    settings.SetDWORD(L"LastModifiedTime", 7);
    Refresh();
    EXPECT_EQ(L"80% Akku.", painter_.BatteryText());
}

TEST_F(StatusTextTest, ProportionalEstimateWithoutAutoCorrection) {
    SaveBatterySettings(0, 600);
    SetPower(50);
    Refresh();
    RefreshAfter(10 * kSecond);
    EXPECT_EQ(L"5h 0 min (50%) battery remaining.", painter_.BatteryText());
    RefreshAfter(2 * kMinute);  // and the second of the refresh
    EXPECT_EQ(L"4h 57 min (50%) battery remaining.", painter_.BatteryText());
}

TEST_F(StatusTextTest, AnUnknownPercentageDoesNotRenewTheEstimate) {
    SaveBatterySettings(0, 600);
    SetPower(50);
    Refresh();
    RefreshAfter(10 * kSecond);
    EXPECT_EQ(L"5h 0 min (50%) battery remaining.", painter_.BatteryText());
    // The driver loses the percentage when the estimate is due for renewal, and finds it again.
    SetPower(255);
    RefreshAfter(5 * kMinute);
    EXPECT_EQ(L" ", painter_.BatteryText());
    SetPower(50);
    RefreshAfter(10 * kSecond);
    EXPECT_EQ(L"5h 0 min (50%) battery remaining.", painter_.BatteryText())
        << "not 255 % of a full battery, held for five minutes";
}

class EstimateTest : public StatusTextTest {
protected:
    // Auto correction: 100, 90 and 80 % five minutes apart make a line of 10 % in 5 minutes.
    // The refresh that loads the settings and the next one start the tracker's clock.
    void DischargeToEstimating() {
        SaveBatterySettings(1, 480);
        SetPower(100);
        Refresh();
        RefreshAfter(10 * kSecond);
        RefreshAfter(10 * kSecond);
        SetPower(90);
        RefreshAfter(5 * kMinute);
        SetPower(80);
        RefreshAfter(5 * kMinute);
        ASSERT_EQ(BatteryTracker::kEstimating, core_.battery().state());
        ASSERT_EQ(L"40 min (80%) battery remaining.", painter_.BatteryText());
    }
};

TEST_F(EstimateTest, AnUnknownPercentageIsNeverAPointOfTheLine) {
    DischargeToEstimating();
    SetPower(255);
    RefreshAfter(41 * kMinute);  // the estimate runs out while the percentage is unknown
    SetPower(80);
    RefreshAfter(10 * kSecond);
    // The line now runs through 90 % and 80 % measured 46 min 13 s apart: 80 % more take
    // eight times as long.
    EXPECT_EQ(L"6h 9 min (80%) battery remaining.", painter_.BatteryText());
}

TEST_F(EstimateTest, ALineWithoutSlopeGivesNoEstimate) {
    DischargeToEstimating();
    SetPower(90);  // back at the second sample's percentage when the estimate runs out
    RefreshAfter(41 * kMinute);
    EXPECT_EQ(L"90% battery.", painter_.BatteryText());
    SetPower(85);
    RefreshAfter(10 * kSecond);
    EXPECT_NE(std::wstring::npos, painter_.BatteryText().find(L"(85%) battery remaining."));
}

}  // namespace
