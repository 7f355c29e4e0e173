// A second of the idle task manager panel: the panel object through a recording site on the
// real clock, its processor meter sampling for real (no other meter may hold the device's
// meter event). The host sends a timer event at the period the panel asked for last and a
// paint after each invalidation; the panel is focused on its system cell. The second is
// measured once the panel has settled: two seconds in a row of one timer event each, with no
// program scan of the services running.
#include "taskmgr_idle_panel.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "panel_driver.h"
#include "owners/raii.h"
#include "running_program.h"
#include "task_manager_home.h"
#include "services_client.h"

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 320;
constexpr DWORD kMeasuredMs = 1000;
// Seconds the panel may take to settle: the selection's animation, and the icons that the
// services' program scan answered, fetched again one a frame once it has ended.
constexpr int kMostSettlingSeconds = 30;
// What the program scans that the panel's first questions start may take.
constexpr DWORD kMostScanningMs = 60000;

// Whether the services' program scan runs, asked of a services object of the bench's own
// (the scan is the library's, whichever object started it), and how many scans it saw start.
class ScanWatch {
public:
    ScanWatch() { CreateTaskServices(services_.put()); }
    bool Ready() const { return static_cast<bool>(services_); }
    void Look() {
        long running = 0;
        services_->get_IsIconInProgress(&running);
        if (running && !running_) ++started_;
        running_ = running != 0;
    }
    bool running() const { return running_; }
    int started() const { return started_; }

private:
    raii::ComPtr<IMTaskServices3> services_;
    bool running_ = false;
    int started_ = 0;
};

class IdlePanel {
public:
    bool Ready() const { return panel_.Ready() && scans_.Ready(); }
    const ScanWatch& scans() const { return scans_; }

    // The first start unfocused, the first count, then the focus on the system cell, which
    // switches the meter on.
    void Start() {
        Paint(FALSE);
        panel_.Tick(0);
        Paint(TRUE);
        due_ = GetTickCount() + Period();
    }

    // Plays the host for `ms` on from where it left off; counts its timer events and paints.
    void Host(DWORD ms, int* timers, int* paints) {
        *timers = *paints = 0;
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < ms) {
            scans_.Look();
            const LONG wait = static_cast<LONG>(due_ - GetTickCount());
            if (wait > 0) {
                Sleep(static_cast<DWORD>(wait < 5 ? wait : 5));
                continue;
            }
            panel_.site().Clear();
            ++*timers;
            if (panel_.Tick(0)) {
                Paint(TRUE);
                ++*paints;
            }
            due_ = GetTickCount() + Period();
        }
    }

private:
    void Paint(BOOL focused) {
        panel_.surface().FillPixels(kHostBackground);
        panel_.Paint(kHomeEventPaint, focused);
        GdiFlush();
    }
    // The last period the panel asked for, by its timer event or a paint.
    DWORD Period() {
        const DWORD asked = panel_.LastTimer();
        if (asked != 0) period_ = asked;
        return period_;
    }

    PanelDriver<MovarinTaskManagerHome, IMovarinTaskManagerHome2> panel_{kWidth, kHeight,
                                                                         PanelClock::Real};
    ScanWatch scans_;
    DWORD period_ = 10;
    DWORD due_ = 0;  // tick count of the next timer event
};

// Hosts the panel until it has settled, at most kMostSettlingSeconds: whether it did, and
// the seconds, timer events and paints it took.
bool Settle(IdlePanel& panel, int* seconds, int* timers, int* paints) {
    int quiet = 0;
    *seconds = *timers = *paints = 0;
    while (*seconds < kMostSettlingSeconds && quiet < 2) {
        const int scansBefore = panel.scans().started();
        int secondTimers = 0, secondPaints = 0;
        panel.Host(kMeasuredMs, &secondTimers, &secondPaints);
        ++*seconds;
        *timers += secondTimers;
        *paints += secondPaints;
        const bool scanned = panel.scans().running() || panel.scans().started() != scansBefore;
        quiet = secondTimers <= 1 && !scanned ? quiet + 1 : 0;
    }
    return quiet == 2;
}

}  // namespace

bool RunIdlePanelSecond() {
    IdlePanel panel;
    if (!panel.Ready()) {
        std::printf("idle panel: not measured, the panel object or the bench's services object "
                    "could not be made\n");
        return false;
    }
    panel.Start();
    int seconds = 0, timers = 0, paints = 0;
    Settle(panel, &seconds, &timers, &paints);
    panel.Host(kMeasuredMs, &timers, &paints);
    std::printf("idle panel, system cell selected, meter on: %d timer events (each a refresh) "
                "and %d paints in a second\n  (goal at most 2 of each): %s\n",
                timers, paints, Verdict(timers <= 2 && paints <= 2));
    return true;
}

bool RunUnknownTitlesSecond(int windows, int programs) {
    // Titles that no shortcut of the phone names, nor any earlier part of the bench.
    const auto started = testprog::StartProgramsWithWindows(windows, programs, L"Unnamed");
    if (started.empty()) {
        std::printf("idle panel beside %d windows of titles the name cache does not know: not "
                    "measured,\n  the stand-in programs could not be started\n", windows);
        return false;
    }
    IdlePanel panel;
    if (!panel.Ready()) {
        std::printf("idle panel beside %d windows of titles the name cache does not know: not "
                    "measured,\n  the panel object or the bench's services object could not be "
                    "made\n", windows);
        return false;
    }
    panel.Start();
    // The panel's first second asks for the titles. The name cache scans again only when a
    // folder changed or its result is a minute old, so those questions may start a program
    // scan or none; one that runs is waited for.
    int timers = 0, paints = 0;
    panel.Host(kMeasuredMs, &timers, &paints);
    for (DWORD waited = 0; waited < kMostScanningMs && panel.scans().running(); waited += 100)
        panel.Host(100, &timers, &paints);
    if (panel.scans().running()) {
        std::printf("idle panel beside %d windows of titles the name cache does not know: not "
                    "measured,\n  the program scan had not ended after %u s\n",
                    windows, unsigned(kMostScanningMs / 1000));
        return false;
    }
    const int scansBefore = panel.scans().started();
    int seconds = 0, settlingTimers = 0, settlingPaints = 0;
    const bool settled = Settle(panel, &seconds, &settlingTimers, &settlingPaints);
    const int scans = panel.scans().started();
    panel.Host(kMeasuredMs, &timers, &paints);
    std::printf("idle panel beside %d windows of titles the name cache does not know (%d "
                "programs):\n  %d program scans after the panel started; %s %d s after %s, "
                "with\n  %d timer events and %d paints on the way; then %d timer events and %d "
                "paints in a\n  second (goal at most 2 of each): %s\n",
                windows, programs, scans, settled ? "settled" : "not settled in", seconds,
                scansBefore > 0 ? "the scan ended" : "its first second", settlingTimers,
                settlingPaints, timers, paints, Verdict(settled && timers <= 2 && paints <= 2));
    return true;
}
