/*
 * Checks how the platform type comes from the text of the device's PlatformType value, how that
 * type and the screen density are cached for the whole process, and how pixel counts and list icon
 * sizes follow from the density. Each test writes device values first and then calls
 * platform_type_internal::ResetCaches, because until that reset every read returns the result
 * already cached.
 */
#include "platform_type.h"

#include <gtest/gtest.h>

#include "device_state/device_section.h"
#include "device_state/device_state.h"

namespace {

// A case-blind prefix match gives 1 for the Smartphone spellings and 2 for the Pocket PC ones. Any
// other text gives 3, and so does any text when the query failed (known is false).
TEST(PlatformType, TextClassification) {
    struct Row {
        const wchar_t* text;
        bool known;
        int expected;
    } rows[] = {
        {L"Smartphone", true, 1},
        {L"SMARTPHONE", true, 1},
        {L"Smartphone2003", true, 3},  // only begins with it
        {L"PocketPC", true, 2},
        {L"pocket pc", true, 2},
        {L"Palm PC2", true, 2},
        {L"", true, 3},
        {L"Smartphone", false, 3},  // the query failed
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << (r.known ? "known " : "failed ") << r.expected);
        EXPECT_EQ(r.expected, PlatformTypeFromText(r.text, r.known));
    }
}

TEST(PlatformType, ReadsStandInDeviceOnceAndCaches) {
    device::WriteString(L"PlatformType", L"Smartphone");
    platform_type_internal::ResetCaches();
    EXPECT_EQ(1, GetPlatformType());
    device::WriteString(L"PlatformType", L"PocketPC");
    EXPECT_EQ(1, GetPlatformType()) << "cached for the process";
    platform_type_internal::ResetCaches();
    EXPECT_EQ(2, GetPlatformType());
    device::DeleteValue(L"PlatformType");
    platform_type_internal::ResetCaches();
    EXPECT_EQ(3, GetPlatformType());
}

// Rounds half away from zero. For example, -10*3/4 is -7.5 and gives -8, 5/2 gives 3, -5/2 gives
// -3, and 10*192/96 is exactly 20.
TEST(PlatformType, MulDivRound) {
    EXPECT_EQ(-8, MulDivRound(-10, 3, 4));
    EXPECT_EQ(3, MulDivRound(5, 1, 2));
    EXPECT_EQ(20, MulDivRound(10, 192, 96));
    EXPECT_EQ(0, MulDivRound(0, 5, 7));
    EXPECT_EQ(-3, MulDivRound(-5, 1, 2));
}

// The stand-in device's screen density, set as a phone of that screen would have it.
void SetDevice(const wchar_t* platform, DWORD dpi) {
    // ResetCaches runs after both writes, so the next read takes the new platform and the new
    // density together.
    device::WriteString(L"PlatformType", platform);
    device::Section(L"Display").WriteDword(L"Dpi", dpi);
    platform_type_internal::ResetCaches();
}

// Only Pocket PC scales, by dpi/96 with rounding: 10 pixels at 131 dpi is 13.65 and gives 14, and
// 1 pixel at 144 dpi is 1.5 and gives 2. On Smartphone the pixels stay as they are, yet
// ScreenDeviceCaps still reports the written density.
TEST(PlatformType, ScaleForDpiOnlyOnPocketPC) {
    struct Row {
        const wchar_t* platform;
        DWORD dpi;
        int pixels, expected;
    } rows[] = {
        {L"PocketPC", 192, 10, 20},   {L"PocketPC", 192, -10, -20}, {L"PocketPC", 96, 10, 10},
        {L"PocketPC", 131, 10, 14},   {L"PocketPC", 144, 1, 2},  // 1.5 rounds up
        {L"Smartphone", 192, 10, 10}, {L"Smartphone", 131, 7, 7},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << std::string(r.platform, r.platform + wcslen(r.platform))
                                        << " at " << r.dpi << " dpi: " << r.pixels);
        SetDevice(r.platform, r.dpi);
        EXPECT_EQ(int(r.dpi), ScreenDeviceCaps(LOGPIXELSX));
        EXPECT_EQ(r.expected, ScaleForDpi(r.pixels));
    }
    // The density is read once per process.
    SetDevice(L"PocketPC", 192);
    EXPECT_EQ(20, ScaleForDpi(10));
    // Written without a cache reset, so the 192 read just before still applies and 10 pixels still
    // scale to 20.
    device::Section(L"Display").WriteDword(L"Dpi", 96);
    EXPECT_EQ(20, ScaleForDpi(10));
    // Removed so that later tests read no stored density.
    device::Section(L"Display").DeleteValue(L"Dpi");
}

TEST(PlatformType, ListIconSizeOfTheDevice) {
    struct Row {
        const wchar_t* platform;
        DWORD dpi;
        int expected;
    } rows[] = {
        {L"PocketPC", 96, 16},   {L"PocketPC", 192, 32},   {L"Smartphone", 96, 16},
        {L"Smartphone", 131, 22}, {L"Smartphone", 192, 32},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << std::string(r.platform, r.platform + wcslen(r.platform))
                                        << " at " << r.dpi << " dpi");
        SetDevice(r.platform, r.dpi);
        EXPECT_EQ(r.expected, ListIconSize());
    }
    device::Section(L"Display").DeleteValue(L"Dpi");
}

// ListIconSizeFor takes the platform and both densities directly, with no device state. Rows with
// -1 stand for a missing screen DC, and a vertical density of 10 shows the horizontal one being
// used instead.
TEST(PlatformType, ListIconSizeTable) {
    struct Row {
        int platform, dpiY, dpiX, expected;
    } rows[] = {
        {2, 96, 96, 16},   {2, 192, 192, 32}, {1, 96, 96, 16}, {1, 131, 131, 22},
        {1, 192, 192, 32}, {3, 96, 96, 16},
        // No screen DC: 32, halved on Smartphone, halved again for use on Pocket PC.
        {2, -1, -1, 16},   {1, -1, -1, 16},
        // Tiny vertical density falls back on the horizontal one.
        {2, 10, 150, 32},  {1, 10, 120, 24},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.platform << " " << r.dpiY << "/" << r.dpiX);
        EXPECT_EQ(r.expected, ListIconSizeFor(r.platform, r.dpiY, r.dpiX));
    }
}

}  // namespace
