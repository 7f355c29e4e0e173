// Tilegrid as installed on the stand-in phone: regsvr32 registers the class and puts the
// launcher into the home scheme, and the stand-in home screen creates it by CLSID and shows it,
// also with a stored "Lines" far beyond the options and with nothing in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "host_test_support.h"
#include "registry_sandbox.h"
#include "stand_in_home.h"
#include "child_process.h"

namespace {

constexpr wchar_t kClsidKey[] = L"CLSID\\{94359AE7-2C69-4099-9664-AFE65A197AB0}";

TEST(TilegridOnThePhone, RegisteredLauncherIsCreatedByClsidAndPainted) {
    standin::InstallHome();
    standin::SetPlatform(L"Smartphone");
    testreg::WriteString(HKEY_CURRENT_USER, L"Software\\MovarinLauncher\\Launcher",
                         L"InstallFolder", hosttest::BinDir());
    const std::wstring dll = hosttest::BinDir() + L"Tilegrid.dll";
    ASSERT_EQ(0u, RunCommandLine(L"regsvr32.exe /s \"" + dll + L"\""));

    // The class rows and the first item list.
    EXPECT_EQ(L"Free", testreg::ReadString(HKEY_CLASSES_ROOT,
                                           (std::wstring(kClsidKey) + L"\\InprocServer32").c_str(),
                                           L"ThreadingModel"));
    EXPECT_EQ(L"Tilegrid.MovarinLauncherHome.1",
              testreg::ReadString(HKEY_CLASSES_ROOT,
                                  (std::wstring(kClsidKey) + L"\\ProgID").c_str(), L""));
    EXPECT_EQ(L"Tilegrid.MovarinLauncherHome.1",
              testreg::ReadString(HKEY_CLASSES_ROOT, L"Tilegrid.MovarinLauncherHome\\CurVer", L""));
    EXPECT_LT(1u, testreg::ReadDword(HKEY_CURRENT_USER, L"Software\\Movarin\\Launcher\\default",
                                     L"cnt", 0));
    EXPECT_EQ(2u, testreg::ReadDword(HKEY_CURRENT_USER, L"Software\\Movarin\\Launcher", L"Lines", 0));
    EXPECT_NE(std::string::npos,
              standin::ActiveSchemeText().find("94359AE7-2C69-4099-9664-AFE65A197AB0"));

    // The home screen with the launcher focused: its first cell carries the host's highlight.
    const std::wstring png = hosttest::TempPath(L"tilegrid_home.png");
    ASSERT_EQ(0u, hosttest::RunProgram(L"homehost.exe",
                                       L"--png \"" + png + L"\" --run-ms 1500"));
    PixelBuffer image;
    ASSERT_TRUE(hosttest::ReadPng(png, &image));
    const COLORREF highlight = RGB(255, 160, 0);
    EXPECT_EQ(highlight, hosttest::PixelAt(image, 10, 10));
    EXPECT_NE(highlight, hosttest::PixelAt(image, 120, 10));
    EXPECT_NE(highlight, hosttest::PixelAt(image, 10, 200));

    // Taken off again; "IsDesktop" keeps the question away.
    testreg::WriteDword(HKEY_CURRENT_USER, L"Software\\Movarin\\Launcher", L"IsDesktop", 1);
    ASSERT_EQ(0u, RunCommandLine(L"regsvr32.exe /u /s \"" + dll + L"\""));
    EXPECT_FALSE(testreg::KeyExists(HKEY_CLASSES_ROOT, kClsidKey));
    EXPECT_EQ(std::string::npos,
              standin::ActiveSchemeText().find("94359AE7-2C69-4099-9664-AFE65A197AB0"));
}

// The launcher as regsvr32 installs it on a Smartphone, with the settings a test gives it.
class TilegridHomeTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        standin::InstallHome();
        standin::SetPlatform(L"Smartphone");
        testreg::WriteString(HKEY_CURRENT_USER, L"Software\\MovarinLauncher\\Launcher",
                             L"InstallFolder", hosttest::BinDir());
        ASSERT_EQ(0u, RunCommandLine(L"regsvr32.exe /s \"" + hosttest::BinDir() +
                                       L"Tilegrid.dll\""));
    }
    static void Put(const wchar_t* name, DWORD value) {
        testreg::WriteDword(HKEY_CURRENT_USER, kSettings, name, value);
    }
    // The home screen for `ms`, its picture read back into `image`.
    static void Show(const wchar_t* name, DWORD ms, PixelBuffer* image, DWORD* took = nullptr) {
        const std::wstring png = hosttest::TempPath(name);
        const DWORD start = GetTickCount();
        std::string output;
        ASSERT_EQ(0u, hosttest::RunProgram(L"homehost.exe", L"--png \"" + png + L"\" --run-ms " +
                                                                std::to_wstring(ms),
                                           &output))
            << output;
        if (took) *took = GetTickCount() - start;
        ASSERT_TRUE(hosttest::ReadPng(png, image));
    }
    static constexpr wchar_t kSettings[] = L"Software\\Movarin\\Launcher";
};

// An imported settings file may carry any "Lines"; the options offer 0 to 19, and the home
// screen reads no more than 19 rows.
TEST_F(TilegridHomeTest, ALinesValueBeyondTheOptionsDoesNotHoldUpTheHomeScreen) {
    Put(L"Lines", 100000);
    Put(L"cfgid", 1);
    PixelBuffer image;
    DWORD took = 0;
    Show(L"tilegrid_lines.png", 1500, &image, &took);
    EXPECT_LT(took, 10000u) << "the screen's 1.5 s run";
    EXPECT_EQ(RGB(255, 160, 0), hosttest::PixelAt(image, 10, 10)) << "the first cell, focused";
}

// A launcher with nothing in it shows the setup item, which the default alignment "By width"
// puts in the middle of the row, and the hint beside it.
TEST_F(TilegridHomeTest, AnEmptyLaunchersHintStartsAfterTheSetupItem) {
    Put(L"Lines", 1);
    Put(L"row1-Align", 0);
    testreg::WriteDword(HKEY_CURRENT_USER, L"Software\\Movarin\\Launcher\\default", L"cnt", 0);
    Put(L"cfgid", 2);
    PixelBuffer image;
    Show(L"tilegrid_empty.png", 1500, &image);
    // The focused panel is filled with the host's highlight. From the left, the first columns
    // that show anything else are the gear's; the hint is drawn in white.
    const COLORREF highlight = RGB(255, 160, 0), hint = RGB(255, 255, 255);
    auto columnShows = [&](int x, COLORREF colour, bool other) {
        for (int y = 0; y < 36; ++y) {
            const COLORREF pixel = hosttest::PixelAt(image, x, y);
            if (other ? pixel != highlight : pixel == colour) return true;
        }
        return false;
    };
    int iconLeft = 0;
    while (iconLeft < 240 && !columnShows(iconLeft, 0, true)) ++iconLeft;
    int iconEnd = iconLeft;
    while (iconEnd < 240 && columnShows(iconEnd, 0, true)) ++iconEnd;
    int hintLeft = 0;
    while (hintLeft < 240 && !columnShows(hintLeft, hint, false)) ++hintLeft;
    EXPECT_GT(iconLeft, 60) << "the setup item stands in the middle";
    EXPECT_LT(hintLeft, 240) << "the hint shows";
    EXPECT_GE(hintLeft, iconEnd) << "the hint starts after the gear, at " << iconLeft << " to "
                                 << iconEnd;
}

}  // namespace
