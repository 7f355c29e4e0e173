// The stand-in Today screen, run as a program against the test plug-in library.
#include "host_test_support.h"
#include "test_plugin/test_plugin_ids.h"

#include <gtest/gtest.h>
#include <registry_sandbox.h>
#include <screen_background.h>
#include <today/today_screen.h>

using namespace hosttest;

namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);
// The colours the host is expected to give for these TODAYCOLOR values; the tests compare pixels
// against them.
constexpr COLORREF kTodayHighlight = RGB(0, 96, 200);  // TODAYCOLOR_HIGHLIGHT
constexpr COLORREF kTodayText = RGB(0, 0, 0);          // TODAYCOLOR_TEXT
constexpr COLORREF kTodayHighlightedText = RGB(255, 255, 255);
constexpr int kH = kTestTodayItemHeight;

// Each item gets its own key under HKEY_LOCAL_MACHINE, named with the quotes it is given, and
// Selectability 2.
void WriteItem(const wchar_t* name, const std::wstring& dll, DWORD type, DWORD enabled, DWORD order, DWORD options) {
    const std::wstring key = std::wstring(kTodayItemsKeyPath) + L"\\" + name;
    testreg::WriteDword(HKEY_LOCAL_MACHINE, key.c_str(), L"Type", type);
    testreg::WriteDword(HKEY_LOCAL_MACHINE, key.c_str(), L"Enabled", enabled);
    testreg::WriteDword(HKEY_LOCAL_MACHINE, key.c_str(), L"Order", order);
    testreg::WriteDword(HKEY_LOCAL_MACHINE, key.c_str(), L"Options", options);
    testreg::WriteDword(HKEY_LOCAL_MACHINE, key.c_str(), L"Selectability", 2);
    testreg::WriteString(HKEY_LOCAL_MACHINE, key.c_str(), L"DLL", dll);
}

bool Contains(const std::wstring& log, const std::wstring& entry) { return log.find(entry) != std::wstring::npos; }

class TodayHostTest : public testing::Test {
protected:
    // The log and the items key are emptied before each test so nothing carries over from an
    // earlier one. By Order the screen lists Date 0, Off 1, B 2, Missing 3, A 5, so B shows above
    // A.
    void SetUp() override {
        ClearLog();
        testreg::DeleteTree(HKEY_LOCAL_MACHINE, kTodayItemsKeyPath);
        const std::wstring dll = BinDir() + kTestPluginFile;
        // "A" names its library as the device does, from the root of drive C:.
        CreateDirectoryW(L"C:\\Windows\\StandInTest", nullptr);
        // The copy lets A's path without a drive letter resolve from the root of C:.
        ASSERT_TRUE(CopyFileW(dll.c_str(), L"C:\\Windows\\StandInTest\\StandInTestPlugin.dll", FALSE));
        // "B" comes first by its order; "Off", "Missing" and the built-in item show nothing.
        WriteItem(L"\"A\"", L"\\Windows\\StandInTest\\StandInTestPlugin.dll", kTodayItemTypeCustom, 1, 5, kRedPluginColor);
        WriteItem(L"\"B\"", dll, kTodayItemTypeCustom, 1, 2, kBlue);
        WriteItem(L"\"Off\"", dll, kTodayItemTypeCustom, 0, 1, kBlue);
        WriteItem(L"\"Missing\"", L"\\Windows\\NoSuch\\None.dll", kTodayItemTypeCustom, 1, 3, kBlue);
        WriteItem(L"Date", L"", 0, 1, 0, 0);
        png_ = TempPath(L"today.png");
    }

    void Run(const std::wstring& arguments) {
        std::string output;
        // The run must exit with 0; its output is shown when it does not. The picture must be the
        // full 240x320 screen.
        ASSERT_EQ(0u, RunProgram(L"todayhost.exe", L"--png \"" + png_ + L"\" " + arguments, &output)) << output;
        ASSERT_TRUE(ReadPng(png_, &image_));
        ASSERT_EQ(240, image_.width);
        ASSERT_EQ(320, image_.height);
    }

    std::wstring png_;
    PixelBuffer image_;
};

TEST_F(TodayHostTest, StacksTheEnabledItemsInOrderOverTheWatermark) {
    Run(L"--run-ms 300");

    // kBlue is RGB(0,0,255), printed as 00FF0000 in COLORREF order; A's red prints as 000000FF.
    EXPECT_EQ(0u, PluginLog(L"\"B\"").find(L"init options=00FF0000 type=4;height;"));
    EXPECT_EQ(0u, PluginLog(L"\"A\"").find(L"init options=000000FF type=4;height;"));
    EXPECT_EQ(L"", PluginLog(L"\"Off\""));
    EXPECT_FALSE(Contains(PluginLog(L"\"B\""), L"received")) << "nothing is selected at the start";

    const struct { int x, y; COLORREF color; const char* what; } pixels[] = {
        {20, 10, kBlue, "B's square"},
        {64, 8, kTodayText, "B's text mark"},
        {200, 10, ScreenBackgroundAt(10, 320), "watermark beside B"},
        {20, kH + 10, kRedPluginColor, "A's square, below B"},
        // The watermark follows the item's place on the screen, not its own top.
        {200, kH + 10, ScreenBackgroundAt(kH + 10, 320), "watermark beside A"},
        {20, 2 * kH + 2, ScreenBackgroundAt(2 * kH + 2, 320), "the screen below the items"},
        {120, 300, ScreenBackgroundAt(300, 320), "the screen at the bottom"},
    };
    for (const auto& p : pixels) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(p.color, PixelAt(image_, p.x, p.y));
    }
}

// An item that grows once it has loaded pushes the items below it down: each shows its own
// picture at its new place, not pixels carried along from the one moved before it.
TEST_F(TodayHostTest, ItemsMovedDownByAGrowingItemShowThemselvesAtTheirNewPlace) {
    const std::wstring dll = BinDir() + kTestPluginFile;
    // B is written again with the grow bit; C, at Order 6, comes after A.
    WriteItem(L"\"B\"", dll, kTodayItemTypeCustom, 1, 2, kBlue | kTodayItemGrowsLater);
    WriteItem(L"\"C\"", dll, kTodayItemTypeCustom, 1, 6, kGreenPluginColor);
    Run(L"--run-ms 800");

    // Two heights: 18 at the first query and 36 at the next.
    EXPECT_EQ(L"init options=04FF0000 type=4;height;height;", PluginLog(L"\"B\""));
    const struct { int top; COLORREF color; const char* what; } items[] = {
        {0, kBlue, "B, grown to its full height"},
        {kH, kRedPluginColor, "A, moved down"},
        {2 * kH, kGreenPluginColor, "C, moved down onto the place A had before"},
    };
    for (const auto& item : items) {
        SCOPED_TRACE(item.what);
        int rowsOfAnotherColour = 0;
        // Scans the square's rows: for A, at top 36, y runs 40 through 67.
        for (int y = item.top + 4; y < item.top + kH - 4; ++y) rowsOfAnotherColour += PixelAt(image_, 20, y) != item.color;
        EXPECT_EQ(0, rowsOfAnotherColour) << "rows of its square";
        EXPECT_EQ(kTodayText, PixelAt(image_, 64, item.top + 8));
    }
}

TEST_F(TodayHostTest, KeysNavigateInsideTheItemThenMoveTheSelection) {
    // The first Down selects B, B keeps the second, and the third moves the selection to A; action
    // sends 13 and right 39 to A.
    Run(L"--script down,down,down,action,right,wait:100");

    const std::wstring b = PluginLog(L"\"B\""), a = PluginLog(L"\"A\"");
    // Down selects B; B keeps the next Down and lets the one after go to A.
    EXPECT_TRUE(Contains(b, L"received 40;nav 40;nav 40;lost;")) << b;
    EXPECT_TRUE(Contains(a, L"received 40;action 13;nav 39;")) << a;

    // B, no longer selected, shows its own colour while A shows the highlight.
    EXPECT_EQ(kBlue, PixelAt(image_, 20, 10));
    EXPECT_EQ(kTodayHighlight, PixelAt(image_, 20, kH + 10));
    EXPECT_EQ(kTodayHighlightedText, PixelAt(image_, 64, kH + 8));
}

TEST_F(TodayHostTest, ATapGoesToTheItemWhichTakesTheSelection) {
    // The tap at (30,50) falls in A, whose top is 36, so A sees it at (30,14).
    Run(L"--script tap:30,50,wait:50,down,wait:50");

    const std::wstring a = PluginLog(L"\"A\"");
    EXPECT_TRUE(Contains(a, L"down 30,14;up 30,14;")) << a;  // in the item's own coordinates
    EXPECT_TRUE(Contains(a, L"nav 40;")) << "the key goes to the item that took the selection: " << a;
    EXPECT_FALSE(Contains(PluginLog(L"\"B\""), L"nav"));
    EXPECT_EQ(kTodayHighlight, PixelAt(image_, 20, kH + 10));
}

TEST_F(TodayHostTest, TheRunEndsOnTimeInsideADialogAnItemOpenedAndShowsIt) {
    WriteItem(L"\"A\"", BinDir() + kTestPluginFile, kTodayItemTypeCustom, 1, 5, kRedPluginColor | kTodayItemDialogOnAction);
    const DWORD start = GetTickCount();
    // The dialog opened by the action never ends by itself; the host must stop the run in it
    // within 8000 ms.
    Run(L"--script down,down,down,action --run-ms 800");
    EXPECT_LT(GetTickCount() - start, 8000u);

    const std::wstring a = PluginLog(L"\"A\"");
    EXPECT_TRUE(Contains(a, L"action 13;dialog-ended;")) << a;
    EXPECT_FALSE(Contains(a, L"late")) << "the screen sent nothing after the end: " << a;
    // The dialog covers the whole work area, so every corner and the middle show its colour.
    for (POINT p : {POINT{0, 0}, POINT{120, 160}, POINT{239, 319}}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(kTestDialogColor, PixelAt(image_, p.x, p.y));
    }
}

TEST_F(TodayHostTest, AFaultThatTheSystemPassedOverFailsTheRun) {
    WriteItem(L"\"B\"", BinDir() + kTestPluginFile, kTodayItemTypeCustom, 1, 2, kBlue | kTodayItemFaultOnPaint);
    std::string output;
    // A fault in B's paint must end the run with exit code 3 and name the access violation in the
    // output.
    EXPECT_EQ(3u, RunProgram(L"todayhost.exe", L"--run-ms 300", &output));
    EXPECT_NE(std::string::npos, output.find("todayhost: ")) << output;
    EXPECT_NE(std::string::npos, output.find("access violation (C0000005)")) << output;
}

}  // namespace
