#include "platform_type.h"

#include <gtest/gtest.h>

#include "device_state.h"

namespace {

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

TEST(PlatformType, MulDivRound) {
    EXPECT_EQ(-8, MulDivRound(-10, 3, 4));
    EXPECT_EQ(3, MulDivRound(5, 1, 2));
    EXPECT_EQ(20, MulDivRound(10, 192, 96));
    EXPECT_EQ(0, MulDivRound(0, 5, 7));
    EXPECT_EQ(-3, MulDivRound(-5, 1, 2));
}

TEST(PlatformType, ScaleForDpiOnlyOnPocketPC) {
    device::WriteString(L"PlatformType", L"Smartphone");
    platform_type_internal::ResetCaches();
    EXPECT_EQ(10, ScaleForDpi(10));
    device::WriteString(L"PlatformType", L"PocketPC");
    platform_type_internal::ResetCaches();
    EXPECT_EQ(MulDivRound(10, ScreenDeviceCaps(LOGPIXELSX), 96), ScaleForDpi(10));
}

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
