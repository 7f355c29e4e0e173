// The dialer panel object driven through a recording site on a stepped clock: 240 x 156,
// "Lines" 3 with the rows holding 6, 3 and 3 of 12 contacts with pictures (the first row
// pages). Measured: a full paint; a frame (timer event and paint) while a tapped cell grows
// with its hint, the other rows copied from their caches; a frame while the first row pages;
// an idle timer tick; one registry read of "cfgid" for comparison.
#include "dialer_panel_bench.h"

#include <cstdio>

#include "blender_reference.h"
#include "dialer_home.h"
#include "registry_calls.h"
#include "panel_driver.h"

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 156;
constexpr int kIconSize = 48;
constexpr int kGap = 4;
constexpr int kContacts = 12;
constexpr int kRounds = 10;
constexpr int kBlendsPerRound = 50;
constexpr int kPaintsPerRound = 50;
constexpr int kFramesPerRound = 50;
constexpr int kIdleTicksPerRound = 200;
constexpr wchar_t kSettingsPath[] = L"Software\\Movarin\\Dialer";

// The list and the rows as the dialogs store them; silent touch feedback.
void WriteDialerSettings(const std::vector<std::wstring>& photos) {
    const SettingsWriter settings(kSettingsPath);
    settings.Dword(L"Lines", 3);
    settings.Dword(L"LineBreak0", 6);
    settings.Dword(L"LineBreak1", 3);
    for (int row = 1; row <= 3; ++row) settings.RowLayout(row, kIconSize, kGap);
    for (const wchar_t* name : {L"SoundFirst", L"SoundSecond", L"SoundChoose", L"VibroFirst",
                                L"VibroSecond", L"VibroChoose"})
        settings.Dword(name, 0);
    settings.Dword(L"ContactNumber", kContacts);
    for (int i = 0; i < kContacts; ++i) {
        const std::wstring n = std::to_wstring(i);
        settings.Dword(L"ContactID_" + n, DWORD(100 + i));
        settings.String(L"ContactName_" + n, L"Contact " + n);
        settings.String(L"ContactPhone_" + n, L"+44 20 7946 01" + n);
        settings.String(L"ContactImage_" + n, photos[size_t(i) % photos.size()]);
    }
}

class PanelBench {
public:
    bool Ready() const { return panel_.Ready(); }

    // The host's first paint loads the list; the second decodes the photos at their size.
    int Start() {
        Paint();
        Paint();
        return panel_.Height();
    }

    void Paint() {
        panel_.surface().FillPixels(kHostBackground);
        panel_.Paint();
        GdiFlush();
    }

    // Until the panel is back at its idle period, painting whenever it asks, as a host does;
    // the hint's life is let run out first.
    void Settle() {
        panel_.Wait(10000);
        for (int i = 0; i < 2000; ++i) {
            const DWORD last = panel_.LastTimer();
            const bool repaint = panel_.Tick(last ? last : 10);
            if (repaint) Paint();
            if (!repaint && panel_.LastTimer() == MovarinDialerHome::kIdlePeriod) return;
        }
    }

    void FullPaints(int count, Stopwatch& watch) {
        for (int i = 0; i < count; ++i) {
            panel_.surface().FillPixels(kHostBackground);
            watch.Start();
            panel_.Paint();
            GdiFlush();
            watch.Stop();
        }
    }

    // A tap on a cell of the second or third row: it grows, then shows its hint.
    void FramesAfterTaps(int count, Stopwatch& watch) {
        const int target = watch.Count() + count;
        while (watch.Count() < target) {
            Settle();
            const int x = kIconSize / 2 + (taps_ % 3) * 80, y = 52 + 52 * (taps_ % 2) + 26;
            ++taps_;
            panel_.Touch(x, y, WM_LBUTTONDOWN, 0);
            panel_.Touch(x, y, WM_LBUTTONUP, 60);
            Paint();
            Frames(target, watch, 30);
        }
    }

    // A swipe along the first row: it pages, forward and back in turn.
    void FramesWhilePaging(int count, Stopwatch& watch) {
        const int target = watch.Count() + count;
        while (watch.Count() < target) {
            Settle();
            const bool forward = (swipes_++ % 2) == 0;
            panel_.Touch(forward ? 200 : 40, 26, WM_LBUTTONDOWN, 0);
            panel_.Touch(120, 26, WM_MOUSEMOVE, 20);
            panel_.Touch(120, 26, WM_LBUTTONUP, 20);
            Frames(target, watch, 1000);
        }
    }

    // Timer events at the idle period; false when any asked for a repaint or another period.
    bool IdleTicks(int count, Stopwatch& watch, RegistryCallCount* calls = nullptr) {
        Settle();
        if (calls) calls->Reset();
        return panel_.QuietTicks(count, MovarinDialerHome::kIdlePeriod, watch);
    }

private:
    // Timer events at 10 ms and the paints they ask for, while the panel animates.
    void Frames(int target, Stopwatch& watch, int most) {
        for (int i = 0; i < most && watch.Count() < target &&
                        panel_.LastTimer() == MovarinDialerHome::kAnimationPeriod;
             ++i) {
            panel_.surface().FillPixels(kHostBackground);
            watch.Start();
            // A tick that asks for nothing is no frame (a stretch never stopped does not count).
            if (!panel_.Tick(MovarinDialerHome::kAnimationPeriod)) break;
            panel_.Paint();
            GdiFlush();
            watch.Stop();
        }
    }

    int taps_ = 0;
    int swipes_ = 0;
    PanelDriver<MovarinDialerHome, IMovarinDialerHome> panel_{kWidth, kHeight};
};

}  // namespace

bool RunDialerPanelBench(const std::vector<std::wstring>& photos) {
    if (photos.empty()) {
        std::printf("the dialer panel: not measured, it was given no pictures\n");
        return false;
    }
    WriteDialerSettings(photos);
    PanelBench bench;
    if (!bench.Ready()) {
        std::printf("the dialer panel object could not be made\n");
        return false;
    }
    const int height = bench.Start();

    AlphaBlender blender;
    ReferenceBlend reference(kWidth, kHeight, BlendThrough(blender));

    // The measures take turns in rounds, so a busy spell of the machine falls on all alike.
    Stopwatch blendWatch, paintWatch, growWatch, pageWatch, idleWatch, counterWatch;
    bool idleQuiet = true;
    for (int round = 0; round < kRounds; ++round) {
        reference.Run(kBlendsPerRound, blendWatch);
        bench.Settle();
        bench.FullPaints(kPaintsPerRound, paintWatch);
        bench.FramesAfterTaps(kFramesPerRound, growWatch);
        bench.FramesWhilePaging(kFramesPerRound, pageWatch);
        idleQuiet &= bench.IdleTicks(kIdleTicksPerRound, idleWatch);
        CounterReads(kSettingsPath, kIdleTicksPerRound, counterWatch);
    }

    const double blend = blendWatch.Mean();
    std::printf("\nDialer panel costs: MovarinDialerHome through a recording site, %dx%d,\n"
                "\"Lines\" 3 with rows of 6 (paged), 3 and 3 of %d contacts with pictures (the\n"
                "rows fill %d px), on a stepped clock.\n\n",
                kWidth, kHeight, kContacts, height);
    std::printf("%-46s %8s %10s %12s\n", "measure", "runs", "us each", "x blend");
    auto line = [&](const char* name, const Stopwatch& watch) {
        std::printf("%-46s %8d %10.1f %12.3f\n", name, watch.Count(), watch.Mean(),
                    watch.Mean() / blend);
    };
    line("full-panel AlphaBlend (reference)", blendWatch);
    line("full paint, focused", paintWatch);
    line("frame: a tapped cell grows with its hint", growWatch);
    line("frame: the first row pages", pageWatch);
    line("idle timer tick", idleWatch);
    line("one registry read of \"cfgid\" (comparison)", counterWatch);

    // Registry calls of idle ticks apart from the timed ones: a tick must read "cfgid" to
    // notice another process's save, so that one read is its floor.
    double calls = -1.0;
    {
        RegistryCallCount counted;
        if (counted.Watching()) {
            Stopwatch unused;
            idleQuiet &= bench.IdleTicks(kIdleTicksPerRound, unused, &counted);
            calls = double(counted.Count()) / kIdleTicksPerRound;
        }
    }

    const bool growMet = growWatch.Mean() <= 3.0 * blend;
    const bool pageMet = pageWatch.Mean() <= 3.0 * blend;
    const double reads = counterWatch.Mean() > 0 ? idleWatch.Mean() / counterWatch.Mean() : 0.0;
    std::printf("\ngrow frame: %.2f blends (goal at most 3): %s\n", growWatch.Mean() / blend,
                Verdict(growMet));
    std::printf("paging frame: %.2f blends (goal at most 3): %s\n", pageWatch.Mean() / blend,
                Verdict(pageMet));
    std::printf("an idle tick takes %.2f times one read of \"cfgid\"\n", reads);
    if (calls < 0.0) {
        std::printf("idle tick: registry calls not counted\n");
        return false;
    }
    std::printf("idle tick: %s, %.2f registry calls (goal: nothing painted, at most the one read "
                "of \"cfgid\"): %s\n",
                idleQuiet ? "paints nothing" : "asked for a repaint", calls,
                Verdict(idleQuiet && calls <= 1.0));
    return true;
}
