// Cell sizes by density and platform, cells per line on the phone's screen, the height.
#include "core_fixture.h"

#include "cell_geometry.h"
#include "device_state/device_state.h"
#include "platform_type.h"

namespace {

TEST(CellGeometry, SizeByDensityAndPlatform) {
    struct Row {
        bool small;
        int dpiY, dpiX, platform;
        int size;
    } rows[] = {
        {true, 96, 96, kSmartphone, 16},   // (96 + 3) * 16 / 96
        {false, 96, 96, kPocketPC, 32},    // (96 * 32 + 48) / 96
        {false, 192, 192, kPocketPC, 64},
        {true, 192, 192, kSmartphone, 32},
        {true, 131, 131, kSmartphone, 22},
        // Densities too small for a cell: from the horizontal density, halved but on Pocket PC.
        {true, 80, 150, kPocketPC, 64},
        {true, 80, 150, kSmartphone, 32},
        {true, 80, 120, kUnknownPlatform, 48},
        {true, 80, 96, kSmartphone, 16},
        {true, 0, -1, kSmartphone, 16},    // no screen context: 32 halved
        {false, 0, -1, kPocketPC, 32},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.dpiY << "/" << r.dpiX << " small " << r.small
                                        << " platform " << r.platform);
        EXPECT_EQ(r.size, CellSizeFor(r.small, r.dpiY, r.dpiX, r.platform));
    }
    EXPECT_EQ(2, IconMarginFor(96));
    EXPECT_EQ(4, IconMarginFor(192));
}

TEST_F(CoreTest, CellsFillTheLinesOfThePhonesScreen) {
    // Wine's screen has 96 dpi: a Smartphone's default small cell of 16 and a margin of 2.
    device::WriteString(L"PlatformType", L"Smartphone");
    platform_type_internal::ResetCaches();
    device::Section display(L"Display");
    display.WriteDword(L"ScreenWidth", 176);
    for (int i = 1; i <= 10; ++i)
        services_->programs.push_back(MakeProgram(i, 0x100 * i, L"p.exe", L"P"));
    Refresh();
    EXPECT_EQ(1, core_.IconIsSmall());
    EXPECT_EQ(16, core_.IconCellSize());
    EXPECT_EQ(2, core_.IconMargin());
    EXPECT_EQ(9, core_.CellsPerLine());
    EXPECT_EQ(11, core_.CountShownRows());
    EXPECT_EQ(32, core_.TotalHeight());  // eleven cells, two lines

    // The setting wins over the platform; the cell follows on the next refresh.
    SettingsKey(L"TaskManager", L"Movarin").SetDWORD(L"IconIsSmall", 0);
    EXPECT_EQ(16, core_.IconCellSize());
    Refresh();
    EXPECT_EQ(32, core_.IconCellSize());
    EXPECT_EQ(5, core_.CellsPerLine());  // 176 / 34
    display.Clear();
    device::DeleteValue(L"PlatformType");
    platform_type_internal::ResetCaches();
}

TEST_F(CoreTest, SmallIconsByPlatformWhenNotSet) {
    struct Row {
        const wchar_t* platform;
        DWORD setting;
        int small;
    } rows[] = {
        {L"Smartphone", 2, 1}, {L"PocketPC", 2, 0}, {L"Other", 2, 0},
        {L"Smartphone", 0, 0}, {L"PocketPC", 1, 1}, {L"PocketPC", 7, 0},
    };
    SettingsKey settings(L"TaskManager", L"Movarin");
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.platform << " " << r.setting);
        device::WriteString(L"PlatformType", r.platform);
        platform_type_internal::ResetCaches();
        settings.SetDWORD(L"IconIsSmall", r.setting);
        EXPECT_EQ(r.small, core_.IconIsSmall());
    }
    device::DeleteValue(L"PlatformType");
    platform_type_internal::ResetCaches();
}

}  // namespace
