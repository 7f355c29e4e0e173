// Tilegrid as installed on the stand-in phone: regsvr32 registers the class and puts the
// launcher into the home scheme, and the stand-in home screen creates it by CLSID and shows it.
#include <gtest/gtest.h>

#include <string>

#include "host_test_support.h"
#include "registry_sandbox.h"
#include "stand_in_home.h"

namespace {

constexpr wchar_t kClsidKey[] = L"CLSID\\{94359AE7-2C69-4099-9664-AFE65A197AB0}";

DWORD RunSystemProgram(const std::wstring& commandLine) {
    STARTUPINFOW si = {sizeof(si)};
    PROCESS_INFORMATION pi = {};
    std::wstring line = commandLine;
    if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi))
        return static_cast<DWORD>(-1);
    WaitForSingleObject(pi.hProcess, 60000);
    DWORD code = static_cast<DWORD>(-1);
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

TEST(TilegridOnThePhone, RegisteredLauncherIsCreatedByClsidAndPainted) {
    standin::InstallHome();
    standin::SetPlatform(L"Smartphone");
    testreg::WriteString(HKEY_CURRENT_USER, L"Software\\MovarinLauncher\\Launcher",
                         L"InstallFolder", hosttest::BinDir());
    const std::wstring dll = hosttest::BinDir() + L"Tilegrid.dll";
    ASSERT_EQ(0u, RunSystemProgram(L"regsvr32.exe /s \"" + dll + L"\""));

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
    ASSERT_EQ(0u, RunSystemProgram(L"regsvr32.exe /u /s \"" + dll + L"\""));
    EXPECT_FALSE(testreg::KeyExists(HKEY_CLASSES_ROOT, kClsidKey));
    EXPECT_EQ(std::string::npos,
              standin::ActiveSchemeText().find("94359AE7-2C69-4099-9664-AFE65A197AB0"));
}

}  // namespace
