// The panel object on the task manager's own model over the task services as installed
// (Procwatch.dll registered by regsvr32), driven as the home screen drives it, while a program
// shows hundreds of windows: every host event returns soon enough that the home screen keeps
// answering.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "installed_services_panel.h"
#include "thread_time.h"

namespace {

constexpr int kWindows = 240;
// What one host event may take of the home screen's thread: its own processor time, and the
// time until it returns. On a machine that other work keeps busy the second also counts the
// waits for a processor, which the panel does not cause; it is held to a looser bound.
constexpr double kOwnTimeMs = 100;
constexpr double kReturnMs = 1000;

double WallMs() {
    LARGE_INTEGER now{}, frequency{};
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return now.QuadPart * 1000.0 / frequency.QuadPart;
}

class ManyWindowsTest : public InstalledServicesPanel {
protected:
    // Sends one event and keeps the slowest so far.
    void Timed(const char* name, const std::function<void()>& send) {
        const double wall = WallMs(), own = ThreadProcessorMs();
        send();
        const double ownTook = ThreadProcessorMs() - own, wallTook = WallMs() - wall;
        if (ownTook > slowestOwn_) {
            slowestOwn_ = ownTook;
            slowestOwnName_ = name;
        }
        slowestReturn_ = std::max(slowestReturn_, wallTook);
    }
    bool TooSlow() const { return slowestOwn_ >= kOwnTimeMs || slowestReturn_ >= kReturnMs; }
    // The panel at its full height, as the host paints it after an invalidation.
    void TimedPaintAll() {
        HomePluginEvent e = FullPaintEvent();
        Timed("paint", [&] { plugin->OnEvent(&e); });
    }

    double slowestOwn_ = 0, slowestReturn_ = 0;
    std::string slowestOwnName_;
};

// One program shows 240 titled windows, and the window set changes every second (a window of
// the test's own shows or hides, as a program's would). The panel's first count of them,
// while the services' program scan runs and every titled window is a program of its own, and
// its counts after each change leave the home screen answering between their timer events.
TEST_F(ManyWindowsTest, AProgramWithManyWindowsLeavesTheHomeScreenAnswering) {
    raii::UniqueWindow own(CreateWindowExW(0, L"STATIC", L"Changes", WS_POPUP | WS_VISIBLE, 0, 0,
                                           10, 10, nullptr, nullptr, nullptr, nullptr));
    // The panel runs with a program of one window before the one of many windows starts: its
    // first refresh has loaded the services.
    testprog::RunningProgram letter(testprog::BesideTest(L"pnotes.exe"), L"Letter");
    ASSERT_TRUE(letter.started());
    Adopt(new MovarinTaskManagerHome);
    UseSite();
    TimedPaintAll();  // the first start
    Send(kHomeEventTimer);
    slowestOwn_ = slowestReturn_ = 0;

    std::wstring titles;
    for (int w = 1; w <= kWindows; ++w) titles += L"\"Window " + std::to_wstring(w) + L"\" ";
    testprog::RunningProgram program(testprog::BesideTest(L"pword.exe"), titles, kWindows);
    ASSERT_TRUE(program.started());

    // The home screen: a timer event at the period the panel asks for (longer waits cut
    // short), and a paint after each invalidation. An event too slow ends the run.
    DWORD period = 0;
    double lastChange = WallMs();
    for (int event = 0; event < 150 && !TooSlow(); ++event) {
        Sleep(std::min<DWORD>(period, 50));
        if (WallMs() - lastChange > 1000) {
            ShowWindow(own.get(), IsWindowVisible(own.get()) ? SW_HIDE : SW_SHOWNA);
            lastChange = WallMs();
        }
        site.Clear();
        Timed("timer", [&] { Send(kHomeEventTimer); });
        if (!site.invalidates.empty()) TimedPaintAll();
        ASSERT_FALSE(site.timers.empty());
        period = site.timers.back();
    }
    EXPECT_LT(slowestOwn_, kOwnTimeMs) << "a " << slowestOwnName_ << " event";
    EXPECT_LT(slowestReturn_, kReturnMs);
    EXPECT_GE(IconPixels(), 100) << "the programs' cells";
}

}  // namespace
