// The script and command line that both stand-in screens take.
#include <host_options.h>

#include "device_state/device_section.h"

#include <gtest/gtest.h>

namespace {

// The script has a blank after the first comma and a comma at the end, yet yields eight steps.
// Blanks after separators and an empty last item are accepted, and the comma inside "tap:12,340"
// stays part of the tap.
TEST(HostScript, ReadsEveryKindOfStep) {
    std::vector<ScriptStep> steps;
    std::wstring error;
    ASSERT_TRUE(ParseScript(L"down, up,left,right,action,key:27,tap:12,340,wait:500,", &steps, &error)) << error;
    ASSERT_EQ(8u, steps.size());
    // The first six steps map in order: "action" becomes VK_RETURN, and "key:27" gives the raw
    // virtual-key code 27, VK_ESCAPE.
    const UINT keys[] = {VK_DOWN, VK_UP, VK_LEFT, VK_RIGHT, VK_RETURN, VK_ESCAPE};
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ScriptStep::Kind::Key, steps[i].kind);
        EXPECT_EQ(keys[i], steps[i].key);
    }
    EXPECT_EQ(ScriptStep::Kind::Tap, steps[6].kind);
    EXPECT_EQ(12, steps[6].point.x);
    EXPECT_EQ(340, steps[6].point.y);
    EXPECT_EQ(ScriptStep::Kind::Wait, steps[7].kind);
    EXPECT_EQ(500u, steps[7].ms);
}

// `error` must name exactly the item that failed. For "tap:5,up" it is "tap:5", so the following
// "up" is not taken as the tap's second number. "Down" fails where "down" works, so step names are
// case-sensitive, and key codes 0 and 256 are both refused.
TEST(HostScript, RejectsWhatItDoesNotKnow) {
    const struct { const wchar_t* script; const wchar_t* bad; } cases[] = {
        {L"down,jump", L"jump"},
        {L"tap:5", L"tap:5"},            // no second number
        {L"tap:5,up", L"tap:5"},
        {L"wait:-1", L"wait:-1"},
        {L"wait:1234567890", L"wait:1234567890"},  // too large to be meant
        {L"key:0", L"key:0"},
        {L"key:256", L"key:256"},
        {L"Down", L"Down"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.script);
        std::vector<ScriptStep> steps;
        std::wstring error;
        EXPECT_FALSE(ParseScript(c.script, &steps, &error));
        EXPECT_EQ(c.bad, error);
    }
}

// argv[0] is the program name, so nine entries give four options. "--size" takes WIDTHxHEIGHT, so
// "320x240" gives cx 320 and cy 240.
TEST(HostOptions, ReadsTheCommandLine) {
    const wchar_t* argv[] = {L"host", L"--png", L"a.png", L"--run-ms", L"250", L"--size", L"320x240",
                             L"--script", L"down"};
    HostOptions options;
    std::wstring error;
    ASSERT_TRUE(ParseHostOptions(9, const_cast<wchar_t**>(argv), &options, &error)) << error;
    EXPECT_EQ(L"a.png", options.pngPath);
    EXPECT_TRUE(options.hasRunMs);
    EXPECT_EQ(250u, options.runMs);
    EXPECT_EQ(320, options.size.cx);
    EXPECT_EQ(240, options.size.cy);
    EXPECT_TRUE(options.hasScript);
    EXPECT_EQ(1u, options.script.size());
}

// Without --size, the size comes from the device's "Display" section. The section is cleared
// afterwards so that the 176 x 220 written here does not reach later tests.
TEST(HostOptions, TheScreenSizeDefaultsToTheDevicesScreen) {
    device::Section display(L"Display");
    display.WriteDword(L"ScreenWidth", 176);
    display.WriteDword(L"ScreenHeight", 220);
    const wchar_t* argv[] = {L"host"};
    HostOptions options;
    std::wstring error;
    ASSERT_TRUE(ParseHostOptions(1, const_cast<wchar_t**>(argv), &options, &error)) << error;
    EXPECT_EQ(176, options.size.cx);
    EXPECT_EQ(220, options.size.cy);
    display.Clear();
}

// Each case must fail with a non-empty message: a missing value, a non-number or negative run
// time, a size without "x", the size 8x8, and an unknown option. The trace shows c[1], the option
// at fault.
TEST(HostOptions, RejectsBadValues) {
    const std::vector<std::vector<const wchar_t*>> cases = {
        {L"host", L"--png"}, {L"host", L"--run-ms", L"x"}, {L"host", L"--run-ms", L"-5"},
        {L"host", L"--size", L"240"}, {L"host", L"--size", L"8x8"}, {L"host", L"--verbose", L"1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c[1]);
        HostOptions options;
        std::wstring error;
        EXPECT_FALSE(ParseHostOptions(static_cast<int>(c.size()), const_cast<wchar_t**>(c.data()), &options, &error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
