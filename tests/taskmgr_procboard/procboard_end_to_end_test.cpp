// Procboard as installed on the stand-in phone: regsvr32 registers its class and puts the task
// manager into the home scheme or among the Today items and takes it out again; the stand-in
// Today screen loads it and shows the cell of a running program.
#include <gtest/gtest.h>

#include <string>

#include "host_test_support.h"
#include "raii.h"
#include "registry_sandbox.h"
#include "running_program.h"
#include "stand_in_home.h"

namespace {

constexpr wchar_t kClsidKey[] = L"CLSID\\{74391859-3719-4398-B1A7-2DCB1A54C119}";
constexpr char kClsidText[] = "74391859-3719-4398-B1A7-2DCB1A54C119";
constexpr wchar_t kTodayItemKey[] = L"Software\\Microsoft\\Today\\Items\\\"MovarinTaskManager\"";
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
    EXPECT_FALSE(testreg::KeyExists(HKEY_CLASSES_ROOT, kClsidKey));
    // The classes went with the first unregistration; this one takes the panel off the scheme.
    standin::SetPlatform(L"Smartphone");
    ASSERT_EQ(0u, Register(L"Procboard.dll", true));
    EXPECT_FALSE(InScheme());
    EXPECT_EQ(1u, testreg::ReadDword(HKEY_CURRENT_USER, L"Software\\Movarin\\TaskManager",
                                     L"IsDesktop", 0));
}

TEST(ProcboardOnThePhone, TodayScreenShowsTheCellOfARunningProgram) {
    standin::InstallHome();
    standin::SetPlatform(L"PocketPC");
    InstallTaskManager();
    testprog::RunningProgram program(testprog::BesideTest(L"pword.exe"), L"Letter");
    ASSERT_TRUE(program.started());

    // Past the panel's first 5000 ms period, when it lists the programs.
    const std::wstring png = hosttest::TempPath(L"procboard_today.png");
    const DWORD shown = hosttest::RunProgram(L"todayhost.exe", L"--png \"" + png + L"\" --run-ms 6500");
    ASSERT_EQ(0u, shown);
    PixelBuffer image;
    ASSERT_TRUE(hosttest::ReadPng(png, &image));
    int iconPixels = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; ++x) iconPixels += hosttest::PixelAt(image, x, y) == kProgramIcon;
    EXPECT_GE(iconPixels, 100) << "the program's icon in its cell";
}

// A Today screen that ends while its item still holds the panel (its processor meter running,
// the task services held) ends as asked, and the library leaves the panel alone then: its
// release would run the panel's destructor under the loader lock and call into the task
// services, whose library has already shut down.
TEST(ProcboardOnThePhone, AProcessEndingWithThePanelHeldLeavesItAlone) {
    standin::InstallHome();
    standin::SetPlatform(L"PocketPC");
    testreg::WriteString(HKEY_CURRENT_USER, L"Software\\MovarinTaskManager\\TaskManager",
                         L"InstallFolder", hosttest::BinDir());
    ASSERT_EQ(0u, Register(L"Procboard.dll"));
    // The task services stand-in under the services' ProgID.
    const wchar_t* clsid = L"{6A1E2C3B-5D4F-4E8A-9B7C-0D1E2F3A4B5C}";
    testreg::DeleteTree(HKEY_CLASSES_ROOT, L"Procwatch.MTaskService");
    testreg::WriteString(HKEY_CLASSES_ROOT, L"Procwatch.MTaskService\\CLSID", L"", clsid);
    const std::wstring server = std::wstring(L"CLSID\\") + clsid + L"\\InprocServer32";
    testreg::WriteString(HKEY_CLASSES_ROOT, server.c_str(), L"", hosttest::BinDir() + L"LateServices.dll");
    testreg::WriteString(HKEY_CLASSES_ROOT, server.c_str(), L"ThreadingModel", L"Free");
    const std::wstring lateCalls = hosttest::TempPath(L"late_services_calls.txt");

    EXPECT_EQ(7u, hosttest::RunProgram(L"today_exit_probe.exe",
                                       L"\"" + hosttest::BinDir() + L"Procboard.dll\""));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(lateCalls.c_str()))
        << "the task services were called after their library shut down";
}

// The home screen opens a program that has stopped reading its messages (the right button
// of the open view brings it forward: shown and enabled) and goes on at once; the program
// takes the change once it answers again.
TEST(ProcboardOnThePhone, OpeningAProgramThatStoppedAnsweringLeavesTheHomeScreenFree) {
    standin::InstallHome();
    standin::SetPlatform(L"Smartphone");
    InstallTaskManager();
    testprog::RunningProgram program(testprog::BesideTest(L"pnotes.exe"), L"Notes");
    ASSERT_TRUE(program.started());
    const HWND window = program.window();
    EnableWindow(window, FALSE);
    testprog::StopAnswering(window, 18000);

    // Once the grid shows the program (the script starts at most 2 s after the screen, the
    // first refresh comes 5 s after it, later on a loaded machine): select it, open the view
    // and press its right button.
    const DWORD start = GetTickCount();
    std::string output;
    EXPECT_EQ(0u, hosttest::RunProgram(L"homehost.exe",
                                       L"--script wait:6000,right,wait:500,action,wait:500,right",
                                       &output))
        << output;
    EXPECT_LT(GetTickCount() - start, 14000u) << "the home screen waited on the program";
    ASSERT_TRUE(testprog::Answers(window, 20000));
    const DWORD answered = GetTickCount();
    while (!IsWindowEnabled(window) && GetTickCount() - answered < 2000) Sleep(20);
    EXPECT_TRUE(IsWindowEnabled(window)) << "brought forward once it answered";
}

}  // namespace
