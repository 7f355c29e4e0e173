// The stand-in home screen, run as a program against the test plug-in library.
#include "host_test_support.h"
#include "test_plugin/test_plugin_ids.h"

#include <gtest/gtest.h>
#include <registry_sandbox.h>
#include <screen_background.h>

#include <string>

using namespace hosttest;

namespace {

// As the device names it; its file lies on the prefix's drive C:.
constexpr wchar_t kSchemePath[] = L"\\Application Data\\Home\\test.home.xml";
constexpr wchar_t kSchemeFile[] = L"C:\\Application Data\\Home\\test.home.xml";
constexpr COLORREF kHighlight = RGB(255, 160, 0);  // COLOR_HOMEHIGHLIGHT
constexpr COLORREF kHomeText = RGB(255, 255, 255);  // COLOR_HOMETEXT

// Red (40 high) above Green (60 high); between them a commented-out element and a class
// that is not registered, which the screen leaves out.
const char kScheme[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
    "<home>\r\n"
    "  <title>Test</title>\r\n"
    "  <default font-face=\"nina\" font-size=\"14\" fgcolor=\"COLOR_HOMETEXT\">\r\n"
    "    <format state=\"focus\" fgcolor=\"COLOR_HOMERULE\"/>\r\n"
    "    <format state=\"selected\" fgcolor=\"COLOR_HOMEHIGHLIGHTTEXT\"/>\r\n"
    "  </default>\r\n"
    "  <plugin clsid=\"{5EB1A001-7D3C-4C7E-9F00-00000000A001}\" name=\"Red\" height=\"40\"/>\r\n"
    "  <!-- <plugin clsid=\"{5EB1A001-7D3C-4C7E-9F00-00000000A002}\" name=\"Hidden\" height=\"99\"/> -->\r\n"
    "  <plugin clsid=\"{5EB1A001-7D3C-4C7E-9F00-00000000FFFF}\" name=\"Missing\" height=\"50\"/>\r\n"
    "  <plugin clsid=\"{5EB1A001-7D3C-4C7E-9F00-00000000A002}\" name=\"Green\" height=\"60\"/>\r\n"
    "</home>\r\n";

// A scheme of Red (40 high) above Green (60 high), with these attributes on Red.
std::string SchemeWithRed(const char* redAttributes) {
    return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<home>\r\n") +
           "  <plugin clsid=\"{5EB1A001-7D3C-4C7E-9F00-00000000A001}\" name=\"Red\" height=\"40\" " + redAttributes +
           "/>\r\n  <plugin clsid=\"{5EB1A001-7D3C-4C7E-9F00-00000000A002}\" name=\"Green\" height=\"60\"/>\r\n</home>\r\n";
}

class HomeHostTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterTestPlugin();
        ClearLog();
        CreateDirectoryW(L"C:\\Application Data", nullptr);
        CreateDirectoryW(L"C:\\Application Data\\Home", nullptr);
        WriteScheme(kScheme);
        testreg::WriteString(HKEY_CURRENT_USER, L"ControlPanel\\Home", L"Scheme", kSchemePath);
        png_ = TempPath(L"home.png");
    }

    static void WriteScheme(const std::string& text) {
        HANDLE file = CreateFileW(kSchemeFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        CloseHandle(file);
    }

    // Runs the screen and reads its picture; `elapsedMs` takes how long the run took.
    void Run(const std::wstring& arguments, DWORD* elapsedMs = nullptr) {
        const DWORD start = GetTickCount();
        std::string output;
        ASSERT_EQ(0u, RunProgram(L"homehost.exe", L"--png \"" + png_ + L"\" " + arguments, &output)) << output;
        if (elapsedMs) *elapsedMs = GetTickCount() - start;
        ASSERT_TRUE(ReadPng(png_, &image_));
        ASSERT_EQ(240, image_.width);
        ASSERT_EQ(320, image_.height);
    }

    std::wstring png_;
    PixelBuffer image_;
};

bool Contains(const std::wstring& log, const std::wstring& entry) { return log.find(entry) != std::wstring::npos; }

TEST_F(HomeHostTest, StacksThePluginsOfTheSchemeAndHandsThemTheirNodes) {
    Run(L"--run-ms 200");

    const std::wstring red = PluginLog(L"Red"), green = PluginLog(L"Green");
    // The site comes before Initialize; the handles count the plug-ins that came up.
    EXPECT_EQ(0u, red.find(L"site;init h=1 height=40 font=nina sel=COLOR_HOMEHIGHLIGHTTEXT nosuch=80070057;")) << red;
    EXPECT_EQ(0u, green.find(L"site;init h=2 height=60 font=nina")) << green;
    EXPECT_TRUE(Contains(red, L"paint sel=1 0,0,240,40;")) << red;      // the focus starts on the first
    EXPECT_TRUE(Contains(green, L"paint sel=0 0,40,240,100;")) << green;

    const struct { int x, y; COLORREF color; const char* what; } pixels[] = {
        {120, 20, kHighlight, "Red, selected"},
        {8, 8, kHomeText, "Red's mark on its first row"},
        {120, 70, kGreenPluginColor, "Green"},
        {120, 99, kGreenPluginColor, "Green's last row"},
        {120, 100, ScreenBackgroundAt(100, 320), "wallpaper right below"},
        {120, 319, ScreenBackgroundAt(319, 320), "wallpaper at the bottom"},
    };
    for (const auto& p : pixels) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(p.color, PixelAt(image_, p.x, p.y));
    }
}

TEST_F(HomeHostTest, KeysGoToTheFocusedPluginAndMoveOnWhenItCannot) {
    Run(L"--script down,down,action,wait:100");

    const std::wstring red = PluginLog(L"Red"), green = PluginLog(L"Green");
    EXPECT_TRUE(Contains(red, L"key 40 -> 0;")) << red;   // the first Down moves inside Red
    EXPECT_TRUE(Contains(red, L"key 40 -> 1;")) << red;   // the second finds no row below
    EXPECT_FALSE(Contains(green, L"key ")) << green;
    EXPECT_TRUE(Contains(green, L"action;")) << green;
    EXPECT_FALSE(Contains(red, L"action")) << red;

    EXPECT_EQ(kRedPluginColor, PixelAt(image_, 120, 20));
    EXPECT_EQ(kHomeText, PixelAt(image_, 28, 8)) << "Red's mark on its second row";
    EXPECT_EQ(kRedPluginColor, PixelAt(image_, 8, 8));
    EXPECT_EQ(kHighlight, PixelAt(image_, 120, 70));
}

TEST_F(HomeHostTest, ATapFocusesThePluginUnderItAndActs) {
    Run(L"--script tap:120,70,wait:100");

    EXPECT_TRUE(Contains(PluginLog(L"Green"), L"action;"));
    EXPECT_FALSE(Contains(PluginLog(L"Red"), L"action"));
    EXPECT_EQ(kRedPluginColor, PixelAt(image_, 120, 20));
    EXPECT_EQ(kHighlight, PixelAt(image_, 120, 70));
}

TEST_F(HomeHostTest, ATimerRunsOnceAndAgainOnlyWhenThePluginRearmsIt) {
    Run(L"--run-ms 600");

    // Red arms 30 ms again at every timer event; Green armed once at its first paint.
    EXPECT_GE(PluginTimers(L"Red"), 5u);
    EXPECT_EQ(1u, PluginTimers(L"Green"));
}

TEST_F(HomeHostTest, AMissingSchemeShowsAnEmptyScreen) {
    testreg::WriteString(HKEY_CURRENT_USER, L"ControlPanel\\Home", L"Scheme", L"\\Application Data\\Home\\none.home.xml");
    Run(L"--run-ms 100");

    EXPECT_EQ(L"", PluginLog(L"Red"));
    EXPECT_EQ(ScreenBackgroundAt(0, 320), PixelAt(image_, 120, 0));
}

TEST_F(HomeHostTest, TheScriptWaitsUntilTheTimersOfTheStartHaveFired) {
    const struct {
        const char* what;
        const char* attributes;
        const wchar_t* redLog;   // what Red made of the key
        DWORD atLeastMs;         // the run took at least this long
    } cases[] = {
        // Red loads its rows at its first timer, 400 ms after its first paint: the key waits.
        {"a slow first timer", "first-timer=\"400\"", L"key 39 -> 0;", 400},
        // A first timer beyond the limit: the script starts at the limit all the same.
        {"a first timer past the limit", "first-timer=\"60000\"", L"key 39 early;", 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLog();
        WriteScheme(SchemeWithRed(c.attributes));
        DWORD elapsed = 0;
        Run(L"--script right", &elapsed);
        EXPECT_TRUE(Contains(PluginLog(L"Red"), c.redLog)) << PluginLog(L"Red");
        EXPECT_GE(elapsed, c.atLeastMs);
        EXPECT_LT(elapsed, 10000u);
    }
}

// On a busy thread the host's clock runs between any two messages, also between a key it
// posted and the key's arrival: the last step's key still reaches the plug-in before the end.
TEST_F(HomeHostTest, TheLastKeyReachesThePluginOnABusyThread) {
    // Red alone: Green's first timer would not come on the busy thread, so the script would
    // wait for the screen to settle until Red is idle again.
    WriteScheme(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<home>\r\n"
        "  <plugin clsid=\"{5EB1A001-7D3C-4C7E-9F00-00000000A001}\" name=\"Red\" height=\"40\" busy=\"1500\"/>\r\n"
        "</home>\r\n");
    Run(L"--script wait:300,down");
    EXPECT_TRUE(Contains(PluginLog(L"Red"), L"key 40 -> 0;")) << PluginLog(L"Red");
}

TEST_F(HomeHostTest, TheRunEndsOnTimeInsideAWindowAPluginOpenedAndShowsIt) {
    const struct {
        const char* what;
        const char* attributes;
        const wchar_t* arguments;
    } cases[] = {
        {"a full-screen dialog, run for 800 ms", "on-action=\"dialog\"", L"--script action --run-ms 800"},
        // Without --run-ms the run ends with its script, the box still open.
        {"a message box, to the end of the script", "on-action=\"box\"", L"--script action,wait:300"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLog();
        WriteScheme(SchemeWithRed(c.attributes));
        DWORD elapsed = 0;
        Run(c.arguments, &elapsed);
        EXPECT_LT(elapsed, 8000u);

        const std::wstring red = PluginLog(L"Red");
        // The modal loop was ended for the host to end; after the end no event came.
        EXPECT_TRUE(Contains(red, L"action;dialog-ended;")) << red;
        EXPECT_FALSE(Contains(red, L"late")) << red;
        EXPECT_FALSE(Contains(PluginLog(L"Green"), L"late"));
        if (std::string(c.attributes).find("dialog") != std::string::npos) {
            // The dialog covers the phone's whole screen: the work area is the screen.
            for (POINT p : {POINT{0, 0}, POINT{120, 160}, POINT{239, 319}}) {
                SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
                EXPECT_EQ(kTestDialogColor, PixelAt(image_, p.x, p.y));
            }
        } else {
            // The box sits in the middle of the screen, over Green and the wallpaper.
            const COLORREF face = GetSysColor(COLOR_BTNFACE);
            EXPECT_EQ(face, PixelAt(image_, 120, 160));
            EXPECT_EQ(kHighlight, PixelAt(image_, 120, 5)) << "Red, selected, above the box";
        }
    }
}

TEST_F(HomeHostTest, AFaultThatTheSystemPassedOverFailsTheRun) {
    WriteScheme(SchemeWithRed("fault=\"paint\""));
    std::string output;
    EXPECT_EQ(3u, RunProgram(L"homehost.exe", L"--run-ms 200", &output));
    EXPECT_NE(std::string::npos, output.find("homehost: ")) << output;
    EXPECT_NE(std::string::npos, output.find("access violation (C0000005)")) << output;
    EXPECT_NE(std::string::npos, output.find("StandInTestPlugin.dll+0x")) << output;
}

TEST(HomeHostCommandLine, ABadOptionOrStepEndsWithCodeTwo) {
    EXPECT_EQ(2u, RunProgram(L"homehost.exe", L"--script jump"));
    EXPECT_EQ(2u, RunProgram(L"homehost.exe", L"--frames 3"));
}

}  // namespace
