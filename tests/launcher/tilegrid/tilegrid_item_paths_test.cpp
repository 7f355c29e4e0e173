// A launcher item whose file is a bare name or a relative path, tapped on the stand-in Today
// screen: the phone has no current folder, so a bare program name is found in \Windows and a
// relative path from the root of the device. A program of that name in the folder the screen
// was started from, a folder of this machine, is never started; a file that is not on the
// device fails as any missing file does.
#include <gtest/gtest.h>

#include <string>

#include "device/standin_setup.h"
#include "host_test_support.h"
#include "registry_sandbox.h"
#include "running_program.h"
#include "stand_in_home.h"
#include "child_process.h"

namespace {

constexpr wchar_t kSettings[] = L"Software\\Movarin\\Launcher";
constexpr wchar_t kItems[] = L"Software\\Movarin\\Launcher\\default";
constexpr wchar_t kInstallKey[] = L"Software\\MovarinLauncher\\Launcher";

// A copy of the stand-in program that notes its starts under its own file name.
void PlaceProgram(const std::wstring& folder, const wchar_t* name) {
    CreateDirectoryW(folder.c_str(), nullptr);
    ASSERT_TRUE(CopyFileW(testprog::BesideTest(L"tmail.exe").c_str(),
                          (folder + L"\\" + name).c_str(), FALSE))
        << testing::PrintToString(folder + L"\\" + name);
}

void WriteOneItem(const wchar_t* file) {
    testreg::DeleteTree(HKEY_CURRENT_USER, kItems);
    const std::wstring key = std::wstring(kItems) + L"\\0";
    testreg::WriteDword(HKEY_CURRENT_USER, key.c_str(), L"type", 0);
    testreg::WriteString(HKEY_CURRENT_USER, key.c_str(), L"file", file);
    testreg::WriteString(HKEY_CURRENT_USER, key.c_str(), L"title", L"Item");
    testreg::WriteDword(HKEY_CURRENT_USER, kItems, L"cnt", 1);
}

TEST(TilegridItemPaths, BareNamesAndRelativePathsNameFilesOfTheDevice) {
    standin::InstallHome();
    standin::SetPlatform(L"PocketPC");
    testreg::WriteString(HKEY_CURRENT_USER, kInstallKey, L"InstallFolder", hosttest::BinDir());
    ASSERT_EQ(0u, RunCommandLine(L"regsvr32.exe /s \"" + hosttest::BinDir() + L"Tilegrid.dll\""));
    // Quiet taps on one row of 36-pixel slots; the second tap activates.
    for (const wchar_t* name : {L"Sound1", L"Sound2", L"Vibra1", L"Vibra2"})
        testreg::WriteDword(HKEY_CURRENT_USER, kSettings, name, 0);
    testreg::WriteDword(HKEY_CURRENT_USER, kSettings, L"DoubleClick", 1);
    testreg::WriteDword(HKEY_CURRENT_USER, kSettings, L"Lines", 1);
    for (const wchar_t* name : {L"row1-GapX", L"row1-GapY"})
        testreg::WriteDword(HKEY_CURRENT_USER, kSettings, name, 4);
    testreg::WriteDword(HKEY_CURRENT_USER, kSettings, L"row1-IconSize", 32);
    testreg::WriteDword(HKEY_CURRENT_USER, kSettings, L"row1-Align", 2);

    // The screen runs in a folder of this machine that holds programs of the items' names.
    const std::wstring here = hosttest::TempPath(L"screen_folder");
    CreateDirectoryW(here.c_str(), nullptr);
    ASSERT_TRUE(SetCurrentDirectoryW(here.c_str()));
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    PlaceProgram(here, L"laqhere.exe");
    PlaceProgram(here + L"\\LaqApps", L"laqcwd.exe");
    PlaceProgram(windows, L"laqwin.exe");
    PlaceProgram(L"C:\\LaqApps", L"laqroot.exe");

    const struct {
        const wchar_t* file;
        const wchar_t* program;  // the stand-in copy the file names on this machine
        bool starts;             // false: the missing file's message, and nothing starts
    } cases[] = {
        {L"laqhere.exe", L"laqhere.exe", false},
        {L"laqwin.exe", L"laqwin.exe", true},
        {L"LaqApps\\laqroot.exe", L"laqroot.exe", true},
        {L"LaqApps\\laqcwd.exe", L"laqcwd.exe", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.file)));
        device::ClearProgramStarts();
        WriteOneItem(c.file);
        testprog::RunningProgram screen(hosttest::BinDir() + L"todayhost.exe", L"");
        ASSERT_TRUE(screen.started());
        HWND item = FindWindowExW(screen.window(), nullptr, L"MovarinLauncherClass", nullptr);
        ASSERT_TRUE(item);
        // The item is loaded once it is as high as its row.
        const DWORD start = GetTickCount();
        for (RECT r{}; GetWindowRect(item, &r), r.bottom - r.top != 36;) {
            ASSERT_LT(GetTickCount() - start, 10000u) << "the launcher did not load";
            Sleep(20);
        }
        RedrawWindow(item, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        for (int tap = 0; tap < 2; ++tap) {
            PostMessageW(item, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 18));
            PostMessageW(item, WM_LBUTTONUP, 0, MAKELPARAM(20, 18));
        }
        if (c.starts) {
            HWND box = testprog::WaitForWindow(screen.pid(), L"Error", 0);
            const DWORD begin = GetTickCount();
            while (device::ProgramStarts(c.program).empty() && !box &&
                   GetTickCount() - begin < 15000) {
                Sleep(50);
                box = testprog::WaitForWindow(screen.pid(), L"Error", 0);
            }
            EXPECT_FALSE(box) << "the program was not found";
            if (box) testprog::PostCommand(box, IDOK);
            EXPECT_EQ(1u, device::ProgramStarts(c.program).size());
        } else {
            HWND box = testprog::WaitForWindow(screen.pid(), L"Error", 15000);
            EXPECT_TRUE(box) << "no missing file's message";
            if (box) testprog::PostCommand(box, IDOK);
            Sleep(500);
            EXPECT_TRUE(device::ProgramStarts(c.program).empty())
                << "a program of this machine's folder was started";
        }
        EXPECT_TRUE(testprog::Answers(screen.window(), 5000));
        PostMessageW(screen.window(), WM_CLOSE, 0, 0);
        EXPECT_EQ(0u, screen.WaitForExit(10000));
    }
}

}  // namespace
