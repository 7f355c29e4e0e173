// Each opener on a phone where its panel is not installed as it should be: the desktop
// hand-over declines without a word, and the build's own object cannot be made, which the
// build's box says in words (what is missing, what to do) before the program ends with the
// failure's HRESULT.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "registry_sandbox.h"
#include "screen/phone_screen.h"
#include "running_program.h"

namespace {

// The box of `opener` started without arguments: its text, once the program ended with
// `exitCode` after its OK.
std::wstring FailureBoxOf(const wchar_t* opener, const wchar_t* caption, DWORD* exitCode) {
    testprog::RunningProgram program(testprog::BesideTest(opener), L"", 0);
    EXPECT_TRUE(program.started());
    HWND box = testprog::WaitForWindow(program.pid(), caption, 30000);
    if (!box) return L"<no box>";
    // On the phone's screen, not in the middle of the desktop at its own width.
    RECT frame = {}, inside = {};
    const RECT screen = PhoneScreenRect();
    GetWindowRect(box, &frame);
    EXPECT_TRUE(IntersectRect(&inside, &frame, &screen) && EqualRect(&inside, &frame));
    wchar_t text[512] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 512);
    testprog::PostCommand(box, IDOK);
    *exitCode = program.WaitForExit(30000);
    return text;
}

TEST(OpenersWithNothingRegistered, ShowTheBuildsBoxAndEndWithItsHresult) {
    struct Case {
        const wchar_t* program;
        const wchar_t* caption;
        const wchar_t* product;
    } cases[] = {
        {L"Tilerun.exe", L"MovarinLauncher", L"Movarin Launcher"},
        {L"Callrun.exe", L"MovarinDialer", L"Movarin Dialer"},
        {L"Procrun.exe", L"MovarinTaskManager", L"Movarin Manager"},
        {L"Framerun.exe", L"MovarinHome", L"Movarin Desktop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.program);
        DWORD exitCode = 0;
        // The failed lookup of the programmatic identifier, in words.
        EXPECT_EQ(std::wstring(c.product) +
                      L" is not installed on this phone: it is not registered. Install the "
                      L"Movarin suite again.",
                  FailureBoxOf(c.program, c.caption, &exitCode));
        EXPECT_EQ(static_cast<DWORD>(CO_E_CLASSSTRING), exitCode);
    }
}

// The launcher's name in the registry leads nowhere, to a library that is not there, or to
// another library's class: each failure says in words what is missing and what to do.
TEST(OpenersWithNothingRegistered, APanelInstalledAmissSaysWhatIsMissing) {
    const wchar_t* const kLauncher = L"{94359AE7-2C69-4099-9664-AFE65A197AB0}";
    const wchar_t* const kShellLink = L"{00021401-0000-0000-C000-000000000046}";
    struct Case {
        const char* what;
        const wchar_t* named;    // the class the programmatic identifier names
        const wchar_t* library;  // the launcher class's library; null: the class is not there
        HRESULT hr;
        const wchar_t* text;
    } cases[] = {
        {"its class is not registered", kLauncher, nullptr, REGDB_E_CLASSNOTREG,
         L"Movarin Launcher is not installed as it should be: its library is missing or not "
         L"registered. Install the Movarin suite again."},
        // Wine answers a library that is not there as a class not registered, where the phone
        // answers ERROR_MOD_NOT_FOUND (whose words are the opener test's).
        {"its library is missing", kLauncher, L"C:\\Program Files\\Movarin\\Tilegrid.dll",
         REGDB_E_CLASSNOTREG,
         L"Movarin Launcher is not installed as it should be: its library is missing or not "
         L"registered. Install the Movarin suite again."},
        {"another library's class", kShellLink, nullptr, E_NOINTERFACE,
         L"The library of Movarin Launcher that is installed is not the one this program works "
         L"with. Install the Movarin suite again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testreg::WriteString(HKEY_CLASSES_ROOT, L"Tilegrid.MovarinLauncherHome\\CLSID", L"",
                             c.named);
        const std::wstring launcherClass = std::wstring(L"CLSID\\") + kLauncher;
        testreg::DeleteTree(HKEY_CLASSES_ROOT, launcherClass.c_str());
        if (c.library)
            testreg::WriteString(HKEY_CLASSES_ROOT, (launcherClass + L"\\InprocServer32").c_str(),
                                 L"", c.library);
        DWORD exitCode = 0;
        EXPECT_EQ(c.text, FailureBoxOf(L"Tilerun.exe", L"MovarinLauncher", &exitCode));
        EXPECT_EQ(static_cast<DWORD>(c.hr), exitCode);
    }
    testreg::DeleteTree(HKEY_CLASSES_ROOT, L"Tilegrid.MovarinLauncherHome");
}

}  // namespace
