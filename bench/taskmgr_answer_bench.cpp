// Whether the home screen keeps answering with the task manager panel on it, and what its
// processor meter costs once nobody looks.
//
// A home screen's thread of the bench's own: a window and its message loop, with the panel
// object (MovarinTaskManagerHome on its own model and the registered task services) driven as a
// home screen drives it, a timer event at the period the panel asks for and a paint after each
// invalidation. The bench's main thread asks that window a question (WM_NULL) every 10 ms and
// keeps the longest wait for its answer:
//   - while 40 stand-in programs start at once, half of them ignoring WM_CLOSE;
//   - while "close all" from the system row's open view ends them;
// each as a ratio to the floor: the longest answer of the same thread without the panel while
// the same 40 programs start, measured in the same run first.
// Then the processor meter: the processor the bench takes a minute, a minute after the last
// touch, with the open view of a program shown against the grid (on a clock the bench steps,
// twenty times as fast as the real one), over several such minutes of each view.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "panel_driver.h"
#include "procwatch_registration.h"
#include "running_program.h"
#include "task_manager_home.h"

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 320;
constexpr int kPrograms = 40;
constexpr DWORD kProbeEveryMs = 10;
// How long the bench keeps asking after the last program showed or ended: the panel's walks
// and icon requests that follow.
constexpr DWORD kAfterMs = 5000;
constexpr DWORD kMostWaitMs = 60000;
// The home screen answers within a second, and within twice what the floor takes.
constexpr double kGoalMs = 1000;
constexpr double kGoalRatio = 2;
// The stepped clock of the meter's part runs this many times as fast as the real one, and the
// processor of a stepped minute counts that many times: what runs on the real clock (the
// meter's threads) gets a real minute's share, and the timer events' own work counts more
// than once, never less.
constexpr DWORD kClockSpeed = 20;
// The second minutes measured of each view.
constexpr int kMeterMinutes = 8;

using Panel = PanelDriver<MovarinTaskManagerHome, IMovarinTaskManagerHome2>;

const UINT kRunMessage = RegisterWindowMessageW(L"MovarinBenchRunOnHome");

double NowMs() {
    LARGE_INTEGER now{}, frequency{};
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return now.QuadPart * 1000.0 / frequency.QuadPart;
}

LRESULT CALLBACK HomeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRunMessage) {
        std::unique_ptr<std::function<void()>> job(reinterpret_cast<std::function<void()>*>(lParam));
        (*job)();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The home screen's thread: its window answers messages between the panel's events.
class HomeThread {
public:
    explicit HomeThread(bool withPanel) : withPanel_(withPanel) {
        ready_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        thread_.reset(CreateThread(nullptr, 0, Entry, this, 0, nullptr));
        if (thread_) WaitForSingleObject(ready_.get(), kMostWaitMs);
    }
    ~HomeThread() {
        if (window_) PostMessageW(window_, WM_QUIT, 0, 0);
        if (thread_) WaitForSingleObject(thread_.get(), kMostWaitMs);
    }
    HomeThread(const HomeThread&) = delete;
    HomeThread& operator=(const HomeThread&) = delete;

    bool Ready() const { return window_ && (!withPanel_ || panelReady_); }
    HWND window() const { return window_; }
    // Runs `job` on the home thread with its panel, between two of its events.
    void Run(std::function<void(Panel&)> job) {
        auto* call = new std::function<void()>([this, job] { job(*panel_); });
        if (!PostMessageW(window_, kRunMessage, 0, reinterpret_cast<LPARAM>(call))) delete call;
    }

private:
    static DWORD WINAPI Entry(void* self) {
        static_cast<HomeThread*>(self)->Loop();
        return 0;
    }
    void Loop() {
        raii::ComInit com(COINIT_MULTITHREADED);  // the stand-in hosts' apartment
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = HomeProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"MovarinBenchHome";
        RegisterClassW(&windowClass);
        raii::UniqueWindow window(CreateWindowExW(0, L"MovarinBenchHome", L"", WS_POPUP, 0, 0, 1,
                                                  1, nullptr, nullptr, windowClass.hInstance,
                                                  nullptr));
        std::unique_ptr<Panel> panel;
        if (withPanel_) {
            panel = std::make_unique<Panel>(kWidth, kHeight, PanelClock::Real);
            panel_ = panel.get();
            panelReady_ = panel->Ready();
            if (panelReady_) {
                Paint(FALSE);  // the first start
                panel->Tick(0);
                Paint(TRUE);
            }
        }
        window_ = window.get();
        SetEvent(ready_.get());
        DWORD due = GetTickCount();
        for (;;) {
            const LONG wait = panelReady_ ? static_cast<LONG>(due - GetTickCount()) : 50;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, wait > 0 ? wait : 0, QS_ALLINPUT);
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_QUIT) return;
                DispatchMessageW(&msg);
            }
            if (!panelReady_ || static_cast<LONG>(due - GetTickCount()) > 0) continue;
            panel->site().Clear();
            if (panel->Tick(0)) Paint(TRUE);
            due = GetTickCount() + (panel->LastTimer() ? panel->LastTimer() : 1000);
        }
    }
    void Paint(BOOL focused) {
        panel_->surface().FillPixels(kHostBackground);
        panel_->Paint(kHomeEventPaint, focused);
        GdiFlush();
    }

    const bool withPanel_;
    raii::UniqueHandle ready_;
    raii::UniqueHandle thread_;
    HWND window_ = nullptr;
    Panel* panel_ = nullptr;
    bool panelReady_ = false;
};

// Asks `window` a question every kProbeEveryMs until `done` has held for kAfterMs (at most
// kMostWaitMs); the longest wait for an answer, in ms.
double LongestAnswer(HWND window, const std::function<bool()>& done) {
    double longest = 0;
    const double start = NowMs();
    double doneSince = 0;
    while (NowMs() - start < kMostWaitMs) {
        const double asked = NowMs();
        DWORD_PTR result = 0;
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kMostWaitMs, &result);
        longest = std::max(longest, NowMs() - asked);
        if (!done()) {
            doneSince = 0;
        } else if (doneSince == 0) {
            doneSince = NowMs();
        } else if (NowMs() - doneSince >= kAfterMs) {
            break;
        }
        Sleep(kProbeEveryMs);
    }
    return longest;
}

// 40 stand-in programs started at once, without waiting for them; every other one ignores
// WM_CLOSE.
testprog::RunningPrograms StartPrograms(const wchar_t* titlePrefix) {
    testprog::RunningPrograms programs;
    for (int i = 0; i < kPrograms; ++i) {
        const std::wstring title = L"\"" + std::wstring(titlePrefix) + L" " + std::to_wstring(i + 1) + L"\"";
        programs.push_back(std::make_unique<testprog::RunningProgram>(
            testprog::BesideTest(i % 2 ? L"pnotes.exe" : L"pword.exe"),
            i % 2 ? L"-ignoreclose " + title : title, 0));
    }
    return programs;
}

bool AllShown(const testprog::RunningPrograms& programs) {
    for (const auto& program : programs)
        if (testprog::VisibleWindowsOf(program->pid()).empty()) return false;
    return true;
}

bool AllEnded(const testprog::RunningPrograms& programs) {
    for (const auto& program : programs)
        if (program->Running()) return false;
    return true;
}

// The processor time of this process, in ms.
double ProcessProcessorMs() {
    FILETIME creation{}, exit{}, kernel{}, user{};
    GetProcessTimes(GetCurrentProcess(), &creation, &exit, &kernel, &user);
    const auto ms = [](const FILETIME& t) {
        return static_cast<double>(ULARGE_INTEGER{{t.dwLowDateTime, t.dwHighDateTime}}.QuadPart) /
               10000.0;
    };
    return ms(kernel) + ms(user);
}

// The step in which the process's processor time moves (10 ms under Wine, which counts it in
// the kernel's ticks; 15.6 ms on Windows), found by spinning across two of its steps; 0 when
// it did not move within two seconds.
double ProcessorTimeStepMs() {
    const double start = NowMs();
    double last = ProcessProcessorMs();
    for (int changes = 0; NowMs() - start < 2000;) {
        const double now = ProcessProcessorMs();
        if (now == last) continue;
        if (++changes == 2) return now - last;
        last = now;
    }
    return 0;
}

// What a view takes in its second minutes after a touch, added up.
struct MeterMinutes {
    int minutes = 0;
    double processorMs = 0;
    int timerEvents = 0;
    int paints = 0;
};

// One second minute after a touch, added to `total`: the grid (the system cell focused) or the
// open view of a program, on a panel of its own. The bench plays the host on a stepped clock: a
// timer event each time the period the panel asked for last runs out, each after a real
// 1/kClockSpeed of that period, and a paint after each event that asked for one. False when
// the panel could not be made.
bool MeterMinute(bool openView, MeterMinutes& total) {
    Panel panel(kWidth, kHeight);
    if (!panel.Ready()) return false;
    DWORD period = 0;
    const auto asked = [&panel, &period] {
        if (!panel.site().timers.empty()) period = panel.site().timers.back();
        panel.site().Clear();
    };
    const auto paint = [&](BOOL focused) {
        panel.surface().FillPixels(kHostBackground);
        panel.Paint(kHomeEventPaint, focused);
        GdiFlush();
        asked();
    };
    int events = 0, paints = 0;
    // One timer event; the stepped time it came after.
    const auto event = [&] {
        const DWORD wait = period ? period : MovarinTaskManagerHome::kIdlePeriod;
        Sleep(wait / kClockSpeed);
        ++events;
        const bool repaint = panel.Tick(wait);
        asked();
        if (repaint) {
            paint(TRUE);
            ++paints;
        }
        return wait;
    };
    const auto host = [&](DWORD ms) {
        for (DWORD spent = 0; spent < ms;) spent += event();
    };
    paint(FALSE);  // the first start
    panel.Tick(0);
    asked();
    // The first walk of the programs ends, so that the program's cell is there.
    for (int i = 0; i < 1000 && period != MovarinTaskManagerHome::kIdlePeriod; ++i) event();
    paint(TRUE);  // the focus on the system cell switches the meter on
    if (openView) {
        panel.Event(kHomeEventKey, VK_RIGHT);  // the program's cell
        panel.Event(kHomeEventAction);         // its view
        asked();
        paint(TRUE);
    }
    host(61000);  // the first minute
    events = paints = 0;
    const double before = ProcessProcessorMs();
    host(60000);
    total.processorMs += ProcessProcessorMs() - before;
    total.timerEvents += events;
    total.paints += paints;
    ++total.minutes;
    return true;
}

}  // namespace

int main() {
    raii::ComInit com(COINIT_MULTITHREADED);
    if (!RegisterServices()) return 1;

    double floor = 0;
    {
        HomeThread home(false);
        if (!home.Ready()) return 1;
        const auto programs = StartPrograms(L"Bare");
        floor = LongestAnswer(home.window(), [&] { return AllShown(programs); });
    }

    double starting = 0, closing = 0;
    bool closedAll = false;
    {
        HomeThread home(true);
        if (!home.Ready()) {
            std::printf("the panel object could not be made\n");
            return 1;
        }
        Sleep(2000);  // the first count, and the services' first program scan under way
        const auto programs = StartPrograms(L"Program");
        starting = LongestAnswer(home.window(), [&] { return AllShown(programs); });
        // "Close all": the system cell, its open view, and the view's left button.
        home.Run([](Panel& panel) {
            panel.Event(kHomeEventAction);
            panel.Event(kHomeEventKey, VK_LEFT);
        });
        closing = LongestAnswer(home.window(), [&] { return AllEnded(programs); });
        closedAll = AllEnded(programs);
    }

    std::printf("The home screen's longest answer, asked every %lu ms (floor: the same thread "
                "without the\ntask manager while %d programs start: %.0f ms):\n",
                kProbeEveryMs, kPrograms, floor);
    const auto line = [floor](const char* what, double ms) {
        const double ratio = floor > 0 ? ms / floor : 0;
        std::printf("  %s: %.0f ms, %.2f floors (goal at most %.0f ms or %.0f floors): %s\n",
                    what, ms, ratio, kGoalMs, kGoalRatio,
                    Verdict(ms <= kGoalMs || ratio <= kGoalRatio));
    };
    line("40 programs started at once", starting);
    line("close all from the system row", closing);
    std::printf("  (close all ended every program: %s)\n", closedAll ? "yes" : "NO");

    // The second minute's processor is a few steps of the processor clock: it is measured on
    // several panels, the views in turn, so that a step or the machine's load of the moment
    // weighs on neither view alone.
    testprog::RunningProgram letter(testprog::BesideTest(L"pword.exe"), L"Letter");
    if (!letter.started()) {
        std::printf("the program of the open view could not be started\n");
        return 1;
    }
    MeterMinutes grid, open;
    for (int i = 0; i < kMeterMinutes; ++i) {
        if (!MeterMinute(false, grid) || !MeterMinute(true, open)) {
            std::printf("the panel object could not be made\n");
            return 1;
        }
    }
    const auto perMinute = [](const MeterMinutes& m) {
        return m.processorMs / m.minutes * kClockSpeed;
    };
    const double gridMs = perMinute(grid), openMs = perMinute(open);
    std::printf("Processor a minute, a minute after the last touch (%d such minutes of each view, "
                "the processor\ntime read in steps of %.1f ms): open view of a program %.0f ms, "
                "grid %.0f ms:\n  %.2f grids (goal at most 1.5 grids or 200 ms more): %s\n",
                kMeterMinutes, ProcessorTimeStepMs(), openMs, gridMs,
                gridMs > 0 ? openMs / gridMs : 0,
                Verdict(openMs <= 1.5 * gridMs || openMs <= gridMs + 200));
    std::printf("  (a minute: %.0f timer events and %.1f paints in the open view, %.0f and %.1f "
                "in the grid)\n",
                double(open.timerEvents) / open.minutes, double(open.paints) / open.minutes,
                double(grid.timerEvents) / grid.minutes, double(grid.paints) / grid.minutes);
    return 0;
}
