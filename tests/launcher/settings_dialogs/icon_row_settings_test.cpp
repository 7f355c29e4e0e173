// The launcher's per-row settings as the row settings dialog reads and writes them.
#include "icon_row_settings.h"

#include "settings_dialog_fixture.h"

namespace {

using IconRowSettingsTest = SettingsDialogTest;

constexpr DWORD kAbsent = 0xDEADBEEF;

// Reading never writes: a default stays a default until the user chooses a value.
TEST_F(IconRowSettingsTest, OutOfRangeValuesFallBackToTheFirstRowOrTheDefaultWithoutWriting) {
    struct Case {
        const char* name;
        DWORD lines;
        int rowIndex;
        DWORD own;    // the row's own "row%d-GapX" (kAbsent: missing)
        DWORD first;  // "row1-GapX"
        int expected;
        DWORD ownAfter;
        DWORD firstAfter;
    };
    const Case cases[] = {
        {"own value in range", 3, 2, 9, 6, 9, 9, 6},
        {"own out of range, first row's taken, nothing written", 3, 2, 2000, 6, 6, 2000, 6},
        {"both missing: the default, stored nowhere", 3, 2, kAbsent, kAbsent, 4, kAbsent, kAbsent},
        {"both out of range: the default, nothing written", 3, 2, 1000, 5000, 4, 1000, 5000},
        // Automatic rows all read the first row, whatever the row's own value.
        {"automatic rows read the first row", 0, 2, 9, 6, 6, 9, 6},
        {"the first row itself has no fallback", 3, 0, kAbsent, kAbsent, 4, kAbsent, kAbsent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        PutSetting(L"Lines", c.lines);
        const std::wstring own = L"row" + std::to_wstring(c.rowIndex + 1) + L"-GapX";
        if (c.own != kAbsent) PutSetting(own.c_str(), c.own);
        if (c.first != kAbsent) PutSetting(L"row1-GapX", c.first);
        SettingsKey key(L"Launcher", L"Movarin");
        IconRowSettings row(&key, c.rowIndex);
        EXPECT_EQ(c.expected, row.GapX());
        EXPECT_EQ(c.ownAfter, Setting(own.c_str(), kAbsent));
        EXPECT_EQ(c.firstAfter, Setting(L"row1-GapX", kAbsent));
    }
}

TEST_F(IconRowSettingsTest, IconSizeBelowItsRangeReadsAsTheSystemIconSizeAndStaysStored) {
    PutSetting(L"row1-IconSize", 3);
    SettingsKey key(L"Launcher", L"Movarin");
    IconRowSettings row(&key, 0);
    const int expected = GetSystemMetrics(SM_CXICON);  // 32 on the stand-in's screen
    EXPECT_EQ(expected, row.IconSize());
    EXPECT_EQ(3u, Setting(L"row1-IconSize"));
}

TEST_F(IconRowSettingsTest, SettersWriteTheRowsOwnValueEvenWithAutomaticRows) {
    PutSetting(L"Lines", 0);
    SettingsKey key(L"Launcher", L"Movarin");
    IconRowSettings row(&key, 3);
    row.SetAlign(2);
    row.SetIconSize(3000);  // no range check on writing
    EXPECT_EQ(2u, Setting(L"row4-Align"));
    EXPECT_EQ(3000u, Setting(L"row4-IconSize"));
    EXPECT_EQ(kAbsent, Setting(L"row1-Align", kAbsent));
}

}  // namespace
