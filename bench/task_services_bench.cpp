// What the task list service costs with 30 stand-in programs running, as multiples of what
// the window manager and tool help cost in the same run: BeginTasks when nothing changed
// against one bare EnumWindows pass, and a full walk after a change (BeginTasks and every
// NextTask) against one walk of a tool help process snapshot. Then, with those programs
// ended, a full walk over 240 windows of one program against one over 240 windows spread
// over 8 programs: what a walk costs may grow with the windows, not with how many of them
// one program has.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "name_cache_seams.h"
#include "name_cache_state.h"
#include "owners/raii.h"
#include "running_program.h"
#include "task_services.h"

namespace {

constexpr int kPrograms = 30;
constexpr int kRounds = 10;
constexpr int kBarePasses = 200;
constexpr int kQuietBegins = 200;
constexpr int kSnapshots = 10;
constexpr int kFullWalks = 10;
constexpr int kManyWindows = 240;
constexpr int kSpreadPrograms = 8;
constexpr int kManyWalks = 10;

int gCounted = 0;

BOOL CALLBACK CountWindow(HWND, LPARAM) {
    ++gCounted;
    return TRUE;
}

void BarePasses(int count, Stopwatch& watch) {
    for (int i = 0; i < count; ++i) {
        watch.Start();
        EnumWindows(CountWindow, 0);
        watch.Stop();
    }
}

// False when BeginTasks reported a change.
bool QuietBegins(IMTaskServices3* services, int count, Stopwatch& watch) {
    bool quiet = true;
    for (int i = 0; i < count; ++i) {
        watch.Start();
        const HRESULT hr = services->BeginTasks();
        watch.Stop();
        quiet &= hr == S_FALSE;
    }
    return quiet;
}

// Each walk follows a change: a window of the bench's own shows or hides (it is never a
// task). Returns the tasks of the last walk.
int FullWalks(IMTaskServices3* services, HWND own, int count, Stopwatch& watch) {
    int tasks = 0;
    for (int i = 0; i < count; ++i) {
        ShowWindow(own, IsWindowVisible(own) ? SW_HIDE : SW_SHOWNA);
        tasks = 0;
        watch.Start();
        if (services->BeginTasks() == S_OK) {
            IDispatch* task = nullptr;
            while (services->get_NextTask(&task) == S_OK) {
                task->Release();
                ++tasks;
            }
        }
        watch.Stop();
    }
    return tasks;
}

// Full walks over kManyWindows windows of `programCount` stand-in programs; false when the
// programs did not start.
bool ManyWindowWalks(IMTaskServices3* services, HWND own, int programCount, Stopwatch& watch,
                     int* tasks) {
    const auto programs = testprog::StartProgramsWithWindows(kManyWindows, programCount, L"Window");
    if (programs.empty()) return false;
    // The first walk is not measured: its first new title starts the scan.
    FullWalks(services, own, 1, watch);
    watch = Stopwatch();
    *tasks = FullWalks(services, own, kManyWalks, watch);
    return true;
}

}  // namespace

int main() {
    raii::ComInit com(COINIT_MULTITHREADED);
    std::vector<std::unique_ptr<testprog::RunningProgram>> programs;
    for (int i = 0; i < kPrograms; ++i) {
        programs.push_back(std::make_unique<testprog::RunningProgram>(
            testprog::BesideTest(L"pword.exe"), L"\"Program " + std::to_wstring(i + 1) + L"\""));
        if (!programs.back()->started()) {
            std::printf("stand-in program %d did not start\n", i + 1);
            return 1;
        }
    }
    raii::UniqueWindow own(CreateWindowExW(0, L"STATIC", L"bench", WS_POPUP | WS_VISIBLE, 0, 0,
                                           10, 10, nullptr, nullptr, nullptr, nullptr));
    raii::ComPtr<IMTaskServices3> services;
    if (FAILED(MTaskServices::CreateInstance(IID_IMTaskServices3, services.put_void()))) {
        std::printf("the task list service could not be made\n");
        return 1;
    }
    // The first walk starts the program scan; the measures begin once it has ended.
    Stopwatch firstWalk;
    FullWalks(services.get(), own.get(), 1, firstWalk);
    for (int i = 0; i < 3000 && namecache::ScanInProgress(); ++i) Sleep(10);
    services->BeginTasks();

    Stopwatch bareWatch, quietWatch, snapshotWatch, walkWatch;
    bool quiet = true;
    int tasks = 0;
    // The measures take turns in rounds, so that a busy spell of the machine falls on all
    // of them alike.
    for (int round = 0; round < kRounds; ++round) {
        BarePasses(kBarePasses / kRounds, bareWatch);
        quiet &= QuietBegins(services.get(), kQuietBegins / kRounds, quietWatch);
        SnapshotWalks(kSnapshots / kRounds, snapshotWatch);
        tasks = FullWalks(services.get(), own.get(), kFullWalks / kRounds, walkWatch);
        QuietBegins(services.get(), 1, quietWatch);  // settles after the last change
    }
    gCounted = 0;
    EnumWindows(CountWindow, 0);

    std::printf("Task list service costs: %d stand-in programs running, %d top-level windows,\n"
                "%d tasks in a full walk.\n\n",
                kPrograms, gCounted, tasks);
    std::printf("%-44s %8s %10s\n", "measure", "runs", "us each");
    auto line = [](const char* name, const Stopwatch& watch) {
        std::printf("%-44s %8d %10.1f\n", name, watch.Count(), watch.Mean());
    };
    line("bare EnumWindows pass (reference)", bareWatch);
    line("BeginTasks, nothing changed", quietWatch);
    line("tool help snapshot walk (reference)", snapshotWatch);
    line("full walk after a change", walkWatch);
    std::printf("\n");
    const double quietRatio = quietWatch.Mean() / bareWatch.Mean();
    const double walkRatio = walkWatch.Mean() / snapshotWatch.Mean();
    std::printf("a snapshot walk costs %.0f bare EnumWindows passes\n",
                snapshotWatch.Mean() / bareWatch.Mean());
    std::printf("BeginTasks, nothing changed: %.2f EnumWindows passes (goal at most 3), %s: %s\n",
                quietRatio, quiet ? "no change reported" : "A CHANGE WAS REPORTED",
                Verdict(quiet && quietRatio <= 3.0));
    std::printf("full walk after a change: %.2f snapshot walks (goal at most 2): %s\n", walkRatio,
                Verdict(walkRatio <= 2.0));

    // The many windows: the scan is held, so that every titled window is a task in both
    // cases and the name cache answers at once; what is left is the walk's own cost.
    programs.clear();
    namecache::HoldScanForTests(true);
    Stopwatch oneWatch, spreadWatch;
    int oneTasks = 0, spreadTasks = 0;
    if (!ManyWindowWalks(services.get(), own.get(), 1, oneWatch, &oneTasks) ||
        !ManyWindowWalks(services.get(), own.get(), kSpreadPrograms, spreadWatch, &spreadTasks)) {
        std::printf("the stand-in programs with %d windows did not start\n", kManyWindows);
        return 1;
    }
    std::printf("\n%d titled windows (%d and %d tasks in a walk):\n", kManyWindows, oneTasks,
                spreadTasks);
    line("full walk, all in one program", oneWatch);
    line("full walk, spread over 8 programs", spreadWatch);
    const double manyRatio = oneWatch.Mean() / spreadWatch.Mean();
    std::printf("full walk of one program's %d windows: %.2f walks of them spread over %d "
                "programs (goal at most 2): %s\n",
                kManyWindows, manyRatio, kSpreadPrograms, Verdict(manyRatio <= 2.0));

    // The walks' new titles keep rescans going; none may outlive the state it fills.
    namecache::HoldScanForTests(false);
    services.reset();
    namecache::ResetNameCacheForTests();
    return 0;
}
