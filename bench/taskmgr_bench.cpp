// What the task manager's model costs with 30 stand-in programs running and the registered
// task services (Procwatch) whose program scan has finished, as ratios to what the platform
// costs in the same run: RefreshTasks when nothing changed against one walk of a tool help
// process snapshot; a compact paint of the 31 cells on a 240x320 panel, a frame of the
// selection animation (its step and its paint in a focused panel), and the paint right after
// the icons were dropped, against one AlphaBlend of the whole panel; and the share of those
// paints that the exclusion key's reads take. Last, with the programs ended, a second of the
// idle panel object with its processor meter on, and again once it has settled beside 240
// windows whose titles the name cache does not know (taskmgr_idle_panel.cpp).
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "procwatch_registration.h"
#include "owners/raii.h"
#include "running_program.h"
#include "services_client.h"
#include "task_actions.h"
#include "task_manager_core.h"
#include "task_painter.h"
#include "taskmgr_idle_panel.h"
#include "translation.h"

// The model's texts in English in every language.
namespace {
constexpr TranslationEntry kBenchTexts[] = {{0, 0, 136, L"Movarin Manager is loading...", L""}};
}  // namespace
extern const TranslationTable gTranslationTable = EnglishInEveryRow(kBenchTexts);

namespace {

constexpr int kPrograms = 30;
// The idle panel beside programs of unknown titles: their windows, and over how many programs.
constexpr int kManyWindows = 240;
constexpr int kManyPrograms = 8;
constexpr int kWidth = 240;
constexpr int kHeight = 320;
constexpr int kRounds = 10;
constexpr int kSnapshots = 20;
constexpr int kRefreshes = 200;
constexpr int kPaints = 200;
constexpr int kFrames = 200;
constexpr int kBlends = 200;
// What the panel is painted over.
constexpr DWORD kPanelBackground = 0x00F0E8D0;

// Whether the services' program scan runs, asked of a services object of the bench's own.
bool ScanRuns(IMTaskServices3* services) {
    LONG scanning = 1;
    return FAILED(services->get_IsIconInProgress(&scanning)) || scanning != 0;
}

}  // namespace

int main() {
    // The apartment of the stand-in hosts: the services, registered free-threaded, are then
    // called directly, not through a proxy.
    raii::ComInit com(COINIT_MULTITHREADED);
    if (!RegisterServices()) return 1;
    std::vector<std::unique_ptr<testprog::RunningProgram>> programs;
    for (int i = 0; i < kPrograms; ++i) {
        programs.push_back(std::make_unique<testprog::RunningProgram>(
            testprog::BesideTest(i % 2 ? L"pnotes.exe" : L"pword.exe"),
            L"\"Program " + std::to_wstring(i + 1) + L"\""));
        if (!programs.back()->started()) {
            std::printf("stand-in program %d did not start\n", i + 1);
            return 1;
        }
    }

    // Another meter's event: the panel's own processor meter would spin a core of its own.
    raii::UniqueHandle otherMeter(CreateEventW(nullptr, FALSE, FALSE, L"CpuLoadEvent"));
    TaskManagerCore core;
    TaskPainter painter(core);
    TaskActions actions(core);
    painter.set_highlightColour(RGB(0x30, 0x50, 0xA0));
    // The first walk starts the program scan; a walk goes on over the refreshes after.
    do core.RefreshTasks();
    while (core.WalkUnfinished());
    raii::ComPtr<IMTaskServices3> probe;
    if (FAILED(CreateTaskServices(probe.put()))) {
        std::printf("the task services could not be made\n");
        return 1;
    }
    for (int i = 0; i < 3000 && ScanRuns(probe.get()); ++i) Sleep(10);
    // Icons answered during the scan are dropped once after it; the animation steps bring
    // their successors.
    do core.RefreshTasks();
    while (core.WalkUnfinished());
    const int rows = static_cast<int>(core.rows().size());
    PixelSurface panel(kWidth, kHeight);
    panel.FillPixels(kPanelBackground);
    painter.LayoutPaint(panel.dc(), 0, 0, kWidth, kHeight, false);
    for (int step = 0; step < 100 && core.AnimationStep(); ++step)
        painter.LayoutPaint(panel.dc(), 0, 0, kWidth, kHeight, false);
    do core.RefreshTasks();
    while (core.WalkUnfinished());
    // Later refreshes drop none again.
    bool dropsIcons = true;
    for (size_t i = 1; i < core.rows().size(); ++i)
        dropsIcons &= !core.rows()[i]->largeIcon && !core.rows()[i]->smallIcon;

    Stopwatch snapshotWatch, refreshWatch, paintWatch, droppedWatch, blendWatch, exclusionWatch;
    Stopwatch frameWatch, comingWatch;
    Stopwatch beginWatch, memStatWatch, powerWatch;
    ReferenceBlend reference(kWidth, kHeight, [](HDC target, HDC source, int width, int height) {
        return AlphaBlend(target, 0, 0, width, height, source, 0, 0, width, height,
                          BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
    });
    int changes = 0, memoryMoves = 0, walks = 0;
    for (int round = 0; round < kRounds; ++round) {
        SnapshotWalks(kSnapshots / kRounds, snapshotWatch);
        // Each refresh beside what a quiet refresh asks of the platform: the services' window
        // check and memory numbers, and the power status.
        for (int i = 0; i < kRefreshes / kRounds; ++i) {
            const DWORD percent = core.freePercent(), total = core.totalMemoryMb();
            refreshWatch.Start();
            const int changed = core.RefreshTasks();
            refreshWatch.Stop();
            changes += changed;
            memoryMoves += changed && (percent != core.freePercent() || total != core.totalMemoryMb());
            beginWatch.Start();
            walks += probe->BeginTasks() == S_OK;
            beginWatch.Stop();
            LONG totalBytes = 0, freeBytes = 0, freePercent = 0;
            memStatWatch.Start();
            probe->MemStat(&totalBytes, &freeBytes, &freePercent);
            memStatWatch.Stop();
            SYSTEM_POWER_STATUS_EX2 power{};
            powerWatch.Start();
            GetSystemPowerStatusEx2(&power, sizeof(power), FALSE);
            powerWatch.Stop();
        }
        reference.Run(kBlends / kRounds, blendWatch);
        for (int i = 0; i < kPaints / kRounds; ++i) {
            // Right after the icons were dropped, as a refresh leaves them.
            for (const auto& row : core.rows()) core.DropTaskIcons(*row, 0);
            panel.FillPixels(kPanelBackground);
            droppedWatch.Start();
            painter.LayoutPaint(panel.dc(), 0, 0, kWidth, kHeight, false);
            GdiFlush();
            droppedWatch.Stop();
            // The frames that bring the dropped icons' successors, one each; the last step,
            // which brings none, is no such frame.
            for (int frame = 0; frame < 100; ++frame) {
                panel.FillPixels(kPanelBackground);
                comingWatch.Start();
                if (!core.AnimationStep()) break;
                painter.LayoutPaint(panel.dc(), 0, 0, kWidth, kHeight, false);
                GdiFlush();
                comingWatch.Stop();
            }
            // And again with every icon at hand.
            panel.FillPixels(kPanelBackground);
            paintWatch.Start();
            painter.LayoutPaint(panel.dc(), 0, 0, kWidth, kHeight, false);
            GdiFlush();
            paintWatch.Stop();
            // What a paint asks of the exclusion key: one look per shown row and one for the
            // selection.
            exclusionWatch.Start();
            core.IsTaskShown(*core.rows()[0]);
            for (const auto& row : core.rows()) core.IsTaskShown(*row);
            exclusionWatch.Stop();
        }
        // The selection animation in a focused panel: a key moves the selection, then each
        // frame is an animation step and the paint it asks for, until the icon is whole.
        painter.LayoutPaint(panel.dc(), 0, 0, kWidth, kHeight, true);
        for (int frames = 0; frames < kFrames / kRounds;) {
            actions.KeyDown(VK_RIGHT);
            for (bool moving = true; moving && frames < kFrames / kRounds; ++frames) {
                panel.FillPixels(kPanelBackground);
                frameWatch.Start();
                moving = core.AnimationStep() != 0;
                painter.LayoutPaint(panel.dc(), 0, 0, kWidth, kHeight, true);
                GdiFlush();
                frameWatch.Stop();
            }
        }
    }

    std::printf("Task manager model costs: %d stand-in programs running, %d rows (%d cells shown),\n"
                "a %dx%d panel of %d-pixel cells; quiet refreshes drop the icons: %s.\n\n",
                kPrograms, rows, core.CountShownRows(), kWidth, kHeight, core.IconCellSize(),
                dropsIcons ? "yes" : "no");
    std::printf("%-48s %8s %10s\n", "measure", "runs", "us each");
    auto line = [](const char* name, const Stopwatch& watch) {
        std::printf("%-48s %8d %10.1f\n", name, watch.Count(), watch.Mean());
    };
    line("tool help snapshot walk (reference)", snapshotWatch);
    line("RefreshTasks, nothing changed", refreshWatch);
    line("  of which: the services' BeginTasks", beginWatch);
    line("  of which: the services' MemStat", memStatWatch);
    line("  of which: the power status", powerWatch);
    line("full-panel AlphaBlend (reference)", blendWatch);
    line("compact paint", paintWatch);
    line("selection animation frame (step and paint)", frameWatch);
    line("compact paint right after the icons were dropped", droppedWatch);
    line("  then a frame that brings one of them", comingWatch);
    line("exclusion key reads of one paint", exclusionWatch);
    std::printf("\n");
    const double refreshRatio = refreshWatch.Mean() / snapshotWatch.Mean();
    std::printf("RefreshTasks, nothing changed: %.2f snapshot walks (goal at most 0.25): %s\n"
                "  (%d of %d refreshes reported a change, %d of them moved memory numbers; the\n"
                "  window set changed for %d of %d BeginTasks; BeginTasks alone %.2f walks)\n",
                refreshRatio, Verdict(refreshRatio <= 0.25), changes, refreshWatch.Count(),
                memoryMoves, walks, beginWatch.Count(), beginWatch.Mean() / snapshotWatch.Mean());
    const double paintRatio = paintWatch.Mean() / blendWatch.Mean();
    const double frameRatio = frameWatch.Mean() / blendWatch.Mean();
    const double droppedRatio = droppedWatch.Mean() / blendWatch.Mean();
    std::printf("compact paint: %.2f full-panel blends (goal at most 3): %s, of which the "
                "exclusion key %.0f %%\n",
                paintRatio, Verdict(paintRatio <= 3),
                100.0 * exclusionWatch.Mean() / paintWatch.Mean());
    std::printf("selection animation frame: %.2f full-panel blends (goal at most 3): %s\n"
                "  (the timer event that steps it also runs RefreshTasks, measured above)\n",
                frameRatio, Verdict(frameRatio <= 3));
    std::printf("paint after the icons were dropped: %.2f full-panel blends (goal at most 40): "
                "%s\n"
                "  (each of the next %d frames asks one program for its icon: %.2f blends)\n",
                droppedRatio, Verdict(droppedRatio <= 40),
                comingWatch.Count() / kPaints, comingWatch.Mean() / blendWatch.Mean());

    // The panel's own meter runs now. The stand-in programs end first: this second is the
    // panel's alone; the next runs beside programs of titles that the name cache does not know.
    programs.clear();
    otherMeter.reset();
    // Each second runs whether or not the other could be measured.
    bool measured = RunIdlePanelSecond();
    measured &= RunUnknownTitlesSecond(kManyWindows, kManyPrograms);
    return measured ? 0 : 1;
}
