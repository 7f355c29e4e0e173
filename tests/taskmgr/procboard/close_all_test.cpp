// "Close all" on the panel object over the task services as installed (Procwatch.dll
// registered by regsvr32), driven as the home screen drives it, with programs that do not
// close: each host event returns at once, and every program still ends.
#include <windows.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "installed_services_panel.h"

namespace {

// What one host event may take of the home screen's thread: the panel asks the programs to
// close and leaves the waiting for them to the services.
constexpr DWORD kEventMs = 500;

class CloseAllTest : public InstalledServicesPanel {
protected:
    // Sends the event and returns how long it took.
    DWORD Timed(DWORD code, DWORD data = 0) {
        const DWORD start = GetTickCount();
        HomePluginEvent e = MakeHomePluginEvent(code, RECT{0, 0, 240, 60}, TRUE);
        e.data = data;
        plugin->OnEvent(&e);
        return GetTickCount() - start;
    }
};

// Three programs that ignore WM_CLOSE and one that reads no messages any more: "close all"
// from the system row's open view would keep the home screen waiting a second for each.
TEST_F(CloseAllTest, CloseAllFromTheSystemRowLeavesTheHomeScreenAnswering) {
    std::vector<std::unique_ptr<testprog::RunningProgram>> programs;
    for (int i = 1; i <= 3; ++i)
        programs.push_back(std::make_unique<testprog::RunningProgram>(
            testprog::BesideTest(L"pword.exe"), L"-ignoreclose \"Stubborn " + std::to_wstring(i) + L"\""));
    programs.push_back(
        std::make_unique<testprog::RunningProgram>(testprog::BesideTest(L"pnotes.exe"), L"Hung"));
    for (const auto& program : programs) ASSERT_TRUE(program->started());
    testprog::StopAnswering(programs.back()->window(), INFINITE);

    Adopt(new MovarinTaskManagerHome);
    UseSite();
    PaintAll();  // the first start
    // The first count of the programs, over as many timer events as it takes.
    for (int i = 0; i < 200; ++i) {
        site.Clear();
        Send(kHomeEventTimer);
        if (site.timers == std::vector<DWORD>{1000}) break;
    }
    HomePluginEvent focused = FullPaintEvent();
    focused.selected = TRUE;
    plugin->OnEvent(&focused);  // the focus, on the system cell
    ASSERT_GE(IconPixels(), 4) << "the programs' cells";

    EXPECT_LT(Timed(kHomeEventAction), kEventMs) << "the system row's view";
    EXPECT_LT(Timed(kHomeEventKey, VK_LEFT), kEventMs) << "its left button: close all";
    for (int i = 0; i < 20; ++i) {
        EXPECT_LT(Timed(kHomeEventTimer), kEventMs) << "timer event " << i;
        Sleep(10);
    }
    for (const auto& program : programs) {
        SCOPED_TRACE(testing::Message() << "program " << program->pid());
        EXPECT_EQ(1u, program->WaitForExit(5000)) << "ended by its task";
    }
}

}  // namespace
