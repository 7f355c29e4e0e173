// How much the launcher panel's painting costs, as multiples of one AlphaBlend of the whole
// panel measured in the same run: a full paint of a 240x320 panel of 20 items in 4 rows, one
// animation frame while a flung row scrolls, and an idle timer tick with the registry calls it
// makes. The panel object is driven as a home-screen host drives it: paint and timer events
// through OnEvent, touches through OnMouseClick, repaints and timers answered by a recording
// site, on a clock the program moves itself.
#include <windows.h>

#include <cstdio>
#include <string>

#include "blender_reference.h"
#include "device_state/device_state.h"
#include "icon_row.h"
#include "launcher_home.h"
#include "panel_driver.h"
#include "platform_type.h"
#include "owners/raii.h"
#include "registry_calls.h"

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 320;
constexpr int kItems = 20;
constexpr int kRows = 4;
// 64-pixel icons with 16-pixel gaps: rows of 80 pixels fill the panel, and five items make a
// row of 400 pixels that scrolls.
constexpr int kIconSize = 64;
constexpr int kGap = 16;

constexpr int kReferenceBlends = 200;
constexpr int kFullPaints = 200;
constexpr int kFrames = 200;
constexpr int kIdleTicks = 2000;
constexpr int kCountedIdleTicks = 200;
constexpr int kRounds = 10;

constexpr wchar_t kSettingsPath[] = L"Software\\Movarin\\Launcher";

// The launcher's settings and item list as the item dialogs store them: four rows of five
// Control Panel applets, silent touch feedback.
void WriteLauncherSettings() {
    const SettingsWriter settings(kSettingsPath);
    settings.Dword(L"Lines", kRows);
    for (int row = 1; row <= kRows; ++row) settings.RowLayout(row, kIconSize, kGap);
    for (const wchar_t* name : {L"Sound1", L"Sound2", L"Vibra1", L"Vibra2"})
        settings.Dword(name, 0);
    const std::wstring items = std::wstring(kSettingsPath) + L"\\default";
    for (int i = 0; i < kItems; ++i) {
        const SettingsWriter item(items + L"\\" + std::to_wstring(i));
        item.Dword(L"type", 1);
        item.String(L"title", L"Item " + std::to_wstring(i));
        item.Dword(L"appid", DWORD(i + 1));
    }
    SettingsWriter(items).Dword(L"cnt", kItems);
}

class Bench {
public:
    bool Ready() const { return panel_.Ready(); }

    // The host's first events: a paint, then the first timer event, which loads the items.
    int Start() {
        panel_.Paint();
        panel_.Tick(10);
        panel_.Paint();
        return panel_.Height();
    }

    // A quick swipe to the left across the second row: the row scrolls on by momentum.
    void Fling() {
        const int y = 120;
        panel_.Touch(200, y, kMouseDown, 0);
        panel_.Touch(180, y, kMouseMove, 20);
        panel_.Touch(60, y, kMouseMove, 20);
        panel_.Touch(60, y, kMouseUp, 20);
    }

    // Timer events until the panel is back at its idle period and asks for nothing.
    void Settle() {
        for (int i = 0; i < 1000; ++i) {
            const DWORD last = panel_.LastTimer();
            if (!panel_.Tick(last ? last : 10) &&
                panel_.LastTimer() == MovarinLauncherHome::kIdlePeriod)
                return;
        }
    }

    void FullPaints(DWORD code, int count, Stopwatch& watch) {
        for (int i = 0; i < count; ++i) {
            panel_.surface().FillPixels(kHostBackground);
            watch.Start();
            panel_.Paint(code);
            watch.Stop();
        }
    }

    // Frames of the momentum after flings: the timer event that moves the row, and the paint
    // it asks for. A tick that finds the row at rest is no frame.
    void AnimationFrames(int count, Stopwatch& watch, int* flings) {
        const int target = watch.Count() + count;
        for (int tries = 0; watch.Count() < target && tries < count; ++tries) {
            Settle();
            Fling();
            ++*flings;
            while (watch.Count() < target &&
                   panel_.LastTimer() == MovarinLauncherHome::kAnimationPeriod) {
                panel_.surface().FillPixels(kHostBackground);
                watch.Start();
                if (!panel_.Tick(MovarinLauncherHome::kAnimationPeriod)) break;
                panel_.Paint();
                watch.Stop();
            }
        }
    }

    // Timer events at the idle period; false when any asked for a repaint or for a period
    // other than the idle one. `calls`, when given, counts from the first of them.
    bool IdleTicks(int count, Stopwatch& watch, RegistryCallCount* calls = nullptr) {
        Settle();
        if (calls) calls->Reset();
        return panel_.QuietTicks(count, MovarinLauncherHome::kIdlePeriod, watch);
    }

private:
    PanelDriver<MovarinLauncherHome, IMovarinLauncherHome> panel_{kWidth, kHeight};
};

// Registry calls per idle tick, counted over ticks apart from the timed ones.
double RegistryCallsPerIdleTick(Bench& bench) {
    RegistryCallCount calls;
    if (!calls.Watching()) return -1.0;
    Stopwatch unused;
    bench.IdleTicks(kCountedIdleTicks, unused, &calls);
    return double(calls.Count()) / kCountedIdleTicks;
}

}  // namespace

int main() {
    raii::ComInit com(COINIT_MULTITHREADED);
    device::WriteString(L"PlatformType", L"Smartphone");
    platform_type_internal::ResetCaches();
    WriteLauncherSettings();

    Bench bench;
    if (!bench.Ready()) {
        std::printf("the launcher panel object could not be made\n");
        return 1;
    }
    const int height = bench.Start();

    AlphaBlender blender;
    if (!blender.Available()) {
        std::printf("AlphaBlend is not available\n");
        return 1;
    }
    ReferenceBlend reference(kWidth, kHeight, BlendThrough(blender));
    // The measures take turns in rounds, so that a busy spell of the machine falls on all
    // of them alike.
    Stopwatch blendWatch, paintWatch, rebuiltWatch, frameWatch, idleWatch, counterWatch;
    int flings = 0;
    bool idleQuiet = true;
    for (int round = 0; round < kRounds; ++round) {
        reference.Run(kReferenceBlends / kRounds, blendWatch);
        bench.FullPaints(kHomeEventPaint, kFullPaints / kRounds, paintWatch);
        bench.FullPaints(kHomeEventPaintMoved, kFullPaints / kRounds, rebuiltWatch);
        bench.AnimationFrames(kFrames / kRounds, frameWatch, &flings);
        idleQuiet &= bench.IdleTicks(kIdleTicks / kRounds, idleWatch);
        CounterReads(kSettingsPath, kIdleTicks / kRounds, counterWatch);
    }
    const double blend = blendWatch.Mean(), paint = paintWatch.Mean(), frame = frameWatch.Mean(),
                 idle = idleWatch.Mean();

    std::printf("Launcher panel paint costs: %dx%d panel, %d items in %d rows (rows fill %d px),\n"
                "driven through the panel object (OnEvent paint and timer events, a recording\n"
                "site, touches through OnMouseClick) on a stepped clock.\n\n",
                kWidth, kHeight, kItems, kRows, height);
    std::printf("%-44s %8s %10s %12s\n", "measure", "runs", "us each", "x blend");
    auto line = [&](const char* name, const Stopwatch& watch) {
        std::printf("%-44s %8d %10.1f %12.3f\n", name, watch.Count(), watch.Mean(),
                    watch.Mean() / blend);
    };
    line("full-panel AlphaBlend (reference)", blendWatch);
    line("full paint, focused (row pictures cached)", paintWatch);
    line("full paint after a move (pictures rebuilt)", rebuiltWatch);
    line("animation frame (timer event + paint)", frameWatch);
    line("idle timer tick", idleWatch);
    line("one registry read of \"cfgid\" (comparison)", counterWatch);
    std::printf("\n(%d flings gave the animation frames)\n\n", flings);

    const bool frameMet = frame <= 3.0 * blend;
    // A tick must read "cfgid" to notice another process's save, so that one read is its
    // floor: the goal is nothing painted and no registry call beyond it.
    const double calls = RegistryCallsPerIdleTick(bench);
    const bool idleMet = idleQuiet && calls >= 0.0 && calls <= 1.0;
    std::printf("animation frame: %.2f full-panel blends (goal at most 3): %s\n", frame / blend,
                Verdict(frameMet));
    if (calls >= 0.0)
        std::printf("idle tick: %s, %.2f registry calls (goal: nothing painted, at most the one "
                    "read of \"cfgid\"): %s\n",
                    idleQuiet ? "paints nothing" : "asked for a repaint", calls, Verdict(idleMet));
    else
        std::printf("idle tick: %s, registry calls not counted (goal: nothing painted, at most "
                    "the one read of \"cfgid\"): %s\n",
                    idleQuiet ? "paints nothing" : "asked for a repaint", Verdict(idleMet));
    if (counterWatch.Mean() > 0.0)
        std::printf("an idle tick takes %.2f times one read of \"cfgid\" and %.3f%% of a full "
                    "paint\n",
                    idle / counterWatch.Mean(), idle / paint * 100.0);
    // Registry calls that could not be counted are a figure not measured.
    return calls >= 0.0 ? 0 : 1;
}
