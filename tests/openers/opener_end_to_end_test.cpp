// The details openers as real processes on the stand-in phone: the libraries registered by
// regsvr32 from bin\, the openers found through the install keys, each dialog found by its
// re-open guard value, closed by a posted command, and the opener's exit code read.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ce_calls/ce_process.h"
#include "opener_phone.h"
#include "owners/raii.h"
#include "registry_sandbox.h"
#include "running_program.h"
#include "shown_text.h"

namespace {

using namespace openerphone;

constexpr UINT kChooserLauncherButton = 201;

DWORD ProcessIdOf(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return pid;
}

// The program file of the process that shows `window`, without its folder.
std::wstring ProgramOf(HANDLE process) {
    wchar_t path[MAX_PATH] = {};
    CeGetModuleFileName(process, path, MAX_PATH);
    const std::wstring full = path;
    return full.substr(full.find_last_of(L'\\') + 1);
}

class OpenersOnThePhone : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(SetUpPhone()); }

    void TearDown() override { CloseSuiteDialogs(); }
};

TEST_F(OpenersOnThePhone, TilerunOpensTheLaunchersDetailsAndEndsWithThem) {
    testprog::RunningProgram tilerun(Bin(L"Tilerun.exe"), L"", 0);
    ASSERT_TRUE(tilerun.started());
    HWND details = GuardedWindow(kLauncherKey, L"DialogDetailsLastHWnd");
    ASSERT_NE(nullptr, details);
    // The desktop declined mode 0: the dialog is Tilerun's own.
    EXPECT_EQ(tilerun.pid(), ProcessIdOf(details));
    EXPECT_EQ(L"Movarin Launcher", TextOf(details));
    testprog::PostCommand(details, IDCANCEL);
    EXPECT_EQ(0u, tilerun.WaitForExit(kPatience));
}

TEST_F(OpenersOnThePhone, AboutIsHandedToFramerunAndTheOpenerEndsAtOnce) {
    // The panels' own objects are not needed: the desktop takes the request first.
    for (const wchar_t* opener : {L"Tilerun.exe", L"Callrun.exe", L"Procrun.exe"}) {
        SCOPED_TRACE(testing::Message() << opener);
        testprog::RunningProgram asking(Bin(opener), L"about", 0);
        ASSERT_TRUE(asking.started());
        // It ends while the about page it asked for is still coming or open.
        EXPECT_EQ(0u, asking.WaitForExit(kPatience));
        HWND about = GuardedWindow(kDesktopKey, L"DialogAboutLastHWnd");
        ASSERT_NE(nullptr, about);
        EXPECT_EQ(L"Movarin Desktop", TextOf(about));
        raii::UniqueHandle framerun = testprog::ProcessOfWindow(about);
        ASSERT_TRUE(framerun);
        EXPECT_EQ(L"Framerun.exe", ProgramOf(framerun.get()));
        testprog::PostCommand(about, IDOK);
        EXPECT_EQ(0u, testprog::ExitCodeWithin(framerun.get(), kPatience));
    }
}

TEST_F(OpenersOnThePhone, OneChooserWhoseLauncherButtonOpensTheLaunchersDetails) {
    testprog::RunningProgram first(Bin(L"Framerun.exe"), L"", 0);
    HWND chooser = GuardedWindow(kDesktopKey, L"DialogDetailsLastHWnd");
    ASSERT_NE(nullptr, chooser);
    EXPECT_EQ(first.pid(), ProcessIdOf(chooser));

    // A second request meets the guard, brings the chooser forward and ends.
    testprog::RunningProgram second(Bin(L"Framerun.exe"), L"options", 0);
    EXPECT_EQ(0u, second.WaitForExit(kPatience));
    EXPECT_EQ(1u, testprog::WindowsTitled(L"Movarin Desktop").size());

    testprog::PostCommand(chooser, kChooserLauncherButton);
    HWND details = GuardedWindow(kLauncherKey, L"DialogDetailsLastHWnd");
    ASSERT_NE(nullptr, details);
    raii::UniqueHandle tilerun = testprog::ProcessOfWindow(details);
    EXPECT_EQ(L"Tilerun.exe", ProgramOf(tilerun.get()));
    testprog::PostCommand(details, IDCANCEL);
    EXPECT_EQ(0u, testprog::ExitCodeWithin(tilerun.get(), kPatience));

    testprog::PostCommand(chooser, IDOK);
    EXPECT_EQ(0u, first.WaitForExit(kPatience));
}

// The dialogs an opener may open, by the guard values that name them.
struct Guard {
    const wchar_t* key;
    const wchar_t* value;
};
constexpr Guard kLauncherDetails = {kLauncherKey, L"DialogDetailsLastHWnd"};
constexpr Guard kDesktopAbout = {kDesktopKey, L"DialogAboutLastHWnd"};
constexpr Guard kDesktopChooser = {kDesktopKey, L"DialogDetailsLastHWnd"};

// Starts `program` with `commandLine` as the whole command line (null: none at all) in
// `folder`; the process handle, or null when it did not start.
raii::UniqueHandle StartWithCommandLine(const std::wstring& program, const wchar_t* commandLine,
                                        const std::wstring& folder) {
    std::wstring line = commandLine ? commandLine : L"";
    STARTUPINFOW startup = {sizeof(startup)};
    PROCESS_INFORMATION info = {};
    if (!CreateProcessW(program.c_str(), commandLine ? &line[0] : nullptr, nullptr, nullptr, FALSE,
                        0, nullptr, folder.c_str(), &startup, &info))
        return raii::UniqueHandle();
    CloseHandle(info.hThread);
    return raii::UniqueHandle(info.hProcess);
}

TEST_F(OpenersOnThePhone, TheOpenersOwnPathIsNeverReadAsAWord) {
    // Folders whose names are the openers' words, and the install folder itself.
    struct Case {
        const char* how;
        const wchar_t* folder;  // null: the install folder
        const wchar_t* program;
        bool throughCmd;            // the line is given to "cmd /c"
        const wchar_t* line;        // null: no command line at all
        const Guard* opens;
    } cases[] = {
        // As the suite starts it: its quoted path alone.
        {"quoted path", L"C:\\about test", L"Tilerun.exe", false, L"\"C:\\about test\\Tilerun.exe\"",
         &kLauncherDetails},
        // No command line gives the bare path with its blank.
        {"no command line", L"C:\\about test", L"Tilerun.exe", false, nullptr, &kLauncherDetails},
        // A shell that found the program without its extension passes the name as typed.
        {"cmd, no extension", L"C:\\about", L"Tilerun.exe", true, L"C:\\about\\Tilerun",
         &kLauncherDetails},
        {"path without extension", L"C:\\test", L"Tilerun.exe", false, L"C:\\test\\Tilerun",
         &kLauncherDetails},
        {"name in its folder", nullptr, L"Framerun.exe", false, L"Framerun about", &kDesktopAbout},
    };
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const std::wstring folder = c.folder ? c.folder : BinFolder();
        const std::wstring program = folder + L"\\" + c.program;
        if (c.folder) {
            CreateDirectoryW(c.folder, nullptr);
            ASSERT_TRUE(CopyFileW(Bin(c.program).c_str(), program.c_str(), FALSE));
        }
        raii::UniqueHandle started =
            c.throughCmd
                ? StartWithCommandLine(std::wstring(system) + L"\\cmd.exe",
                                       (std::wstring(L"cmd /c ") + c.line).c_str(), folder)
                : StartWithCommandLine(program, c.line, folder);
        ASSERT_TRUE(started);
        HWND dialog = GuardedWindow(c.opens->key, c.opens->value);
        ASSERT_NE(nullptr, dialog);
        raii::UniqueHandle opener = testprog::ProcessOfWindow(dialog);
        ASSERT_TRUE(opener);
        EXPECT_EQ(c.program, ProgramOf(opener.get()));
        // No other dialog came up for a word of the path.
        for (const Guard* other : {&kLauncherDetails, &kDesktopAbout, &kDesktopChooser})
            if (other != c.opens) {
                EXPECT_EQ(0u, testreg::ReadDword(HKEY_CURRENT_USER, other->key, other->value, 0))
                    << std::string(other->value, other->value + wcslen(other->value));
            }
        testprog::PostCommand(dialog, IDCANCEL);
        EXPECT_EQ(0u, testprog::ExitCodeWithin(opener.get(), kPatience));
        testprog::ExitCodeWithin(started.get(), kPatience);
    }
}

TEST_F(OpenersOnThePhone, CallrunZeroRunsTheDialersDetailsAndEndsWithThem) {
    // An entry with that contact: the details open without asking for one first.
    ASSERT_TRUE(SetUpDialerWithOneContact());

    testprog::RunningProgram callrun(Bin(L"Callrun.exe"), L"0", 0);
    ASSERT_TRUE(callrun.started());
    // The dialer's details dialog, Callrun's own: "0" holds no word, so mode 0.
    HWND details = GuardedWindow(kDialerKey, L"DialerOptionsLastHWnd");
    ASSERT_NE(nullptr, details);
    EXPECT_EQ(callrun.pid(), ProcessIdOf(details));
    EXPECT_EQ(L"Movarin Dialer", TextOf(details));
    testprog::PostCommand(details, IDCANCEL);
    EXPECT_EQ(0u, callrun.WaitForExit(kPatience));
    EXPECT_TRUE(testprog::WindowsTitled(L"MovarinDialer").empty());
    // Mode 0 was declined by the desktop: no about page came up for it.
    EXPECT_EQ(0u, testreg::ReadDword(HKEY_CURRENT_USER, kDesktopKey, L"DialogAboutLastHWnd", 0));
}

TEST_F(OpenersOnThePhone, ProcrunOpensTheTaskManagersOptions) {
    ASSERT_EQ(0u, Register(L"Procwatch.dll"));
    ASSERT_EQ(0u, Register(L"Procboard.dll"));

    testprog::RunningProgram procrun(Bin(L"Procrun.exe"), L"", 0);
    HWND options = GuardedWindow(kTaskManagerKey, L"DialogDetailsLastHWnd");
    ASSERT_NE(nullptr, options);
    EXPECT_EQ(procrun.pid(), ProcessIdOf(options));
    EXPECT_EQ(L"Movarin Manager", TextOf(options));
    testprog::PostCommand(options, IDCANCEL);
    EXPECT_EQ(0u, procrun.WaitForExit(kPatience));
}

}  // namespace
