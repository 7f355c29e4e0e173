// Procboard as installed on the stand-in phone: regsvr32 registers its class and puts the task
// manager into the home scheme or among the Today items and takes it out again; the stand-in
// Today screen loads it and shows the cell of a running program.
#include <gtest/gtest.h>

#include <string>

#include "host_test_support.h"
#include "raii.h"
#include "registry_sandbox.h"
#include "stand_in_home.h"

namespace {

constexpr wchar_t kClsidKey[] = L"CLSID\\{74391859-3719-4398-B1A7-2DCB1A54C119}";
constexpr char kClsidText[] = "74391859-3719-4398-B1A7-2DCB1A54C119";
constexpr wchar_t kTodayItemKey[] = L"Software\\Microsoft\\Today\\Items\\MovarinTaskManager";
// The stand-in program's icon, a square of one colour.
constexpr COLORREF kProgramIcon = RGB(42, 127, 62);

DWORD RunSystemProgram(const std::wstring& commandLine) {
    STARTUPINFOW si = {sizeof(si)};
    PROCESS_INFORMATION pi = {};
    std::wstring line = commandLine;
    if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return static_cast<DWORD>(-1);
    raii::UniqueHandle process(pi.hProcess), thread(pi.hThread);
    WaitForSingleObject(process.get(), 60000);
    DWORD code = static_cast<DWORD>(-1);
    GetExitCodeProcess(process.get(), &code);
    return code;
}

DWORD Register(const wchar_t* dll, bool unregister = false) {
    return RunSystemProgram(std::wstring(L"regsvr32.exe /s ") + (unregister ? L"/u " : L"") + L"\"" +
                            hosttest::BinDir() + dll + L"\"");
}

// Both libraries installed from the test programs' folder, as the main job does.
void InstallTaskManager() {
    testreg::WriteString(HKEY_CURRENT_USER, L"Software\\MovarinTaskManager\\TaskManager",
                         L"InstallFolder", hosttest::BinDir());
    ASSERT_EQ(0u, Register(L"Procwatch.dll"));
    ASSERT_EQ(0u, Register(L"Procboard.dll"));
}

bool InScheme() { return standin::ActiveSchemeText().find(kClsidText) != std::string::npos; }

TEST(ProcboardOnThePhone, RegistrationPutsThePanelOnTheHomeScreenAndAmongTheTodayItems) {
    standin::InstallHome();
    standin::SetPlatform(L"Smartphone");
    InstallTaskManager();
    EXPECT_TRUE(InScheme());
    EXPECT_EQ(L"Free", testreg::ReadString(HKEY_CLASSES_ROOT,
                                           (std::wstring(kClsidKey) + L"\\InprocServer32").c_str(),
                                           L"ThreadingModel"));
    EXPECT_EQ(L"Procboard.MovarinTaskManagerHome.1",
              testreg::ReadString(HKEY_CLASSES_ROOT, L"Procboard.MovarinTaskManagerHome\\CurVer", L""));
    EXPECT_TRUE(testreg::KeyExists(HKEY_CLASSES_ROOT,
                                   L"TypeLib\\{18E55BEA-CB27-4551-A599-2FEBBAFC1393}"));

    standin::SetPlatform(L"PocketPC");
    ASSERT_EQ(0u, Register(L"Procboard.dll"));
    EXPECT_EQ(hosttest::BinDir() + L"Procboard.dll",
              testreg::ReadString(HKEY_LOCAL_MACHINE, kTodayItemKey, L"DLL"));

    // Taken out again; "IsDesktop" keeps the question away and the settings where they are.
    testreg::WriteDword(HKEY_CURRENT_USER, L"Software\\Movarin\\TaskManager", L"IsDesktop", 1);
    ASSERT_EQ(0u, Register(L"Procboard.dll", true));
    EXPECT_FALSE(testreg::KeyExists(HKEY_LOCAL_MACHINE, kTodayItemKey));
    standin::SetPlatform(L"Smartphone");
    ASSERT_EQ(0u, Register(L"Procboard.dll", true));
    EXPECT_FALSE(InScheme());
    EXPECT_FALSE(testreg::KeyExists(HKEY_CLASSES_ROOT, kClsidKey));
    EXPECT_EQ(1u, testreg::ReadDword(HKEY_CURRENT_USER, L"Software\\Movarin\\TaskManager",
                                     L"IsDesktop", 0));
}

TEST(ProcboardOnThePhone, TodayScreenShowsTheCellOfARunningProgram) {
    standin::InstallHome();
    standin::SetPlatform(L"PocketPC");
    InstallTaskManager();
    const std::wstring program = hosttest::BinDir() + L"pword.exe";
    std::wstring line = L"\"" + program + L"\" Letter";
    STARTUPINFOW si = {sizeof(si)};
    PROCESS_INFORMATION pi = {};
    ASSERT_TRUE(CreateProcessW(program.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &si, &pi));
    raii::UniqueHandle process(pi.hProcess), thread(pi.hThread);
    WaitForInputIdle(process.get(), 5000);

    // Past the panel's first 5000 ms period, when it lists the programs.
    const std::wstring png = hosttest::TempPath(L"procboard_today.png");
    const DWORD shown = hosttest::RunProgram(L"todayhost.exe", L"--png \"" + png + L"\" --run-ms 6500");
    TerminateProcess(process.get(), 0);
    ASSERT_EQ(0u, shown);
    PixelBuffer image;
    ASSERT_TRUE(hosttest::ReadPng(png, &image));
    int iconPixels = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; ++x) iconPixels += hosttest::PixelAt(image, x, y) == kProgramIcon;
    EXPECT_GE(iconPixels, 100) << "the program's icon in its cell";
}

// A Today screen that ends while its item still holds the panel (whose processor meter runs)
// ends as asked: the library leaves the panel alone at process exit.
TEST(ProcboardOnThePhone, AProcessEndingWithThePanelHeldEndsAsAsked) {
    standin::InstallHome();
    standin::SetPlatform(L"PocketPC");
    InstallTaskManager();
    EXPECT_EQ(7u, hosttest::RunProgram(L"today_exit_probe.exe",
                                       L"\"" + hosttest::BinDir() + L"Procboard.dll\""));
}

}  // namespace
