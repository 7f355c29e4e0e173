// What the home screen writes while nothing that the user sees changes: the task manager panel
// beside 26 copies of one program, each showing a document of its own ("Doc 1" to "Doc 26"),
// and one program that shows and hides a window every 2 s. Each change of the window set makes
// the panel walk the programs and ask each for its title and icon. Counted are the registry
// writes (values set or deleted, keys deleted) of the panel and of the task services, which the
// bench makes in its own process as the home screen loads them, over a minute once the caches
// hold what the programs show. Goal: none. The panel plays on a stepped clock, a timer event
// at the period it asks for; the bench shows or hides the window every 2 s of that clock.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench_support.h"
#include "panel_driver.h"
#include "running_program.h"
#include "services_client.h"
#include "task_manager_home.h"
#include "task_services.h"

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 320;
constexpr int kCopies = 26;
constexpr DWORD kFlashEveryMs = 2000;
constexpr DWORD kMinuteMs = 60000;
// What the services' program scan, which the first walk starts, may take.
constexpr DWORD kMostScanningMs = 60000;

using Panel = PanelDriver<MovarinTaskManagerHome, IMovarinTaskManagerHome2>;

// A stepped minute of the panel on the home screen, the window shown or hidden every
// kFlashEveryMs; the changes of the window set it made and the paints that followed.
void Minute(Panel& panel, HWND flashing, int* changes, int* paints) {
    *changes = *paints = 0;
    for (DWORD spent = 0, flash = 0; spent < kMinuteMs;) {
        if (spent >= flash) {
            ShowWindow(flashing, IsWindowVisible(flashing) ? SW_HIDE : SW_SHOWNA);
            ++*changes;
            flash += kFlashEveryMs;
        }
        const DWORD period = panel.LastTimer() ? panel.LastTimer() : 10;
        spent += period;
        if (panel.Tick(period)) {
            panel.surface().FillPixels(kHostBackground);
            panel.Paint(kHomeEventPaint, TRUE);
            ++*paints;
        }
    }
}

bool ScanRuns() {
    raii::ComPtr<IMTaskServices3> services;
    long scanning = 1;
    return FAILED(CreateTaskServices(services.put())) ||
           FAILED(services->get_IsIconInProgress(&scanning)) || scanning != 0;
}

}  // namespace

int main() {
    raii::ComInit com(COINIT_MULTITHREADED);
    // The services in the bench's own process, as the home screen loads them, where their
    // registry calls are counted.
    SetTaskServicesFactory([](IMTaskServices3** services) {
        return MTaskServices::CreateInstance(IID_IMTaskServices3,
                                             reinterpret_cast<void**>(services));
    });
    testprog::RunningPrograms programs;
    for (int i = 1; i <= kCopies; ++i)
        programs.push_back(std::make_unique<testprog::RunningProgram>(
            testprog::BesideTest(L"pword.exe"), L"\"Doc " + std::to_wstring(i) + L"\""));
    programs.push_back(std::make_unique<testprog::RunningProgram>(
        testprog::BesideTest(L"pnotes.exe"), L"Flashing"));
    for (const auto& program : programs) {
        if (!program->started()) {
            std::printf("task manager writes: not measured, a stand-in program did not start\n");
            return 1;
        }
    }
    const HWND flashing = programs.back()->window();
    // Another meter's event: the panel's own processor meter would spin a core of its own.
    raii::UniqueHandle otherMeter(CreateEventW(nullptr, FALSE, FALSE, L"CpuLoadEvent"));

    Panel panel(kWidth, kHeight);
    if (!panel.Ready()) {
        std::printf("task manager writes: not measured, the panel object could not be made\n");
        return 1;
    }
    panel.Paint(kHomeEventPaint, FALSE);
    panel.Tick(0);
    int changes = 0, paints = 0;
    // The first walk starts the program scan; the minute after it ends fills the caches.
    for (DWORD waited = 0; waited < kMostScanningMs && ScanRuns(); waited += 100) {
        panel.Host(1000);
        Sleep(100);
    }
    if (ScanRuns()) {
        std::printf("task manager writes: not measured, the program scan had not ended after "
                    "%lu s\n", kMostScanningMs / 1000);
        return 1;
    }
    Minute(panel, flashing, &changes, &paints);

    RegistryCallCount calls;
    if (!calls.Watching()) {
        std::printf("task manager writes: not measured, the registry calls cannot be counted\n");
        return 1;
    }
    Minute(panel, flashing, &changes, &paints);
    const long writes = calls.Writes();
    std::printf("The task manager panel beside %d copies of one program, each with a document of "
                "its own,\nand a window shown or hidden every %lu s, over a minute on a stepped "
                "clock:\n  %d changes of the window set (each a walk of %d programs), %d paints, "
                "%ld registry calls\n  registry writes a minute: %ld (goal: none): %s\n",
                kCopies, kFlashEveryMs / 1000, changes, kCopies + 1, paints, calls.Count(),
                writes, Verdict(writes == 0));
    return 0;
}
