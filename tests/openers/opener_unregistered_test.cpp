// Each opener on a phone where nothing is registered: the desktop hand-over declines without a
// word, and the build's own object cannot be found, which the build's box reports before the
// program ends with the failure's HRESULT.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "opener_error_text.h"
#include "screen/phone_screen.h"
#include "running_program.h"

namespace {

TEST(OpenersWithNothingRegistered, ShowTheBuildsBoxAndEndWithItsHresult) {
    struct Case {
        const wchar_t* program;
        const wchar_t* caption;
    } cases[] = {
        {L"Tilerun.exe", L"MovarinLauncher"},
        {L"Callrun.exe", L"MovarinDialer"},
        {L"Procrun.exe", L"MovarinTaskManager"},
        {L"Framerun.exe", L"MovarinHome"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.program);
        testprog::RunningProgram opener(testprog::BesideTest(c.program), L"", 0);
        ASSERT_TRUE(opener.started());
        HWND box = testprog::WaitForWindow(opener.pid(), c.caption, 30000);
        ASSERT_NE(nullptr, box);
        // On the phone's screen, not in the middle of the desktop at its own width.
        RECT frame = {}, inside = {};
        const RECT screen = PhoneScreenRect();
        GetWindowRect(box, &frame);
        EXPECT_TRUE(IntersectRect(&inside, &frame, &screen) && EqualRect(&inside, &frame));
        wchar_t text[512] = {};
        GetDlgItemTextW(box, 0xFFFF, text, 512);
        // The system's text for the failed lookup of the programmatic identifier.
        EXPECT_EQ(ComErrorText(CO_E_CLASSSTRING, L""), text);
        testprog::PostCommand(box, IDOK);
        EXPECT_EQ(static_cast<DWORD>(CO_E_CLASSSTRING), opener.WaitForExit(30000));
    }
}

}  // namespace
