// What the launcher panel costs on the home screen as its item list grows: the load and first
// paint of a panel of documents in one row (and in automatic rows) at 2,000 items against the
// same at 20 items, each less the reading of the stored items timed within it; and a
// frame of a flung row (timer event and paint) at 5,000 items against the same gestures at 20.
// The panel object is driven as a home-screen host drives it: paint and timer events through
// OnEvent, touches through OnMouseClick, repaints and timers answered by a recording site, on a
// clock the program moves itself.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "device_state/device_state.h"
#include "icon_row.h"
#include "item_store.h"
#include "launcher_home.h"
#include "launcher_item.h"
#include "platform_type.h"
#include "owners/raii.h"
#include "panel_driver.h"
#include "registry_calls.h"
#include "stopwatch.h"

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 320;
constexpr int kFew = 20;
constexpr int kMany = 2000;
constexpr int kMost = 5000;
// 64-pixel icons with 16-pixel gaps: three items to a screen, and 20 items make a row of
// 1,600 pixels, long enough for the flings below.
constexpr int kIconSize = 64;
constexpr int kGap = 16;
constexpr int kLoadRounds = 15;
constexpr int kFlingRounds = 12;
constexpr int kFrameRounds = 5;

// `count` documents of one type, stored as the item picker stores a folder of them, shown in
// `lines` rows (0 automatic).
void StoreDocuments(int count, int lines) {
    ItemStore store;
    store.Settings().DeleteProductKey();
    for (int i = 0; i < count; ++i) {
        const std::wstring name = L"note" + std::to_wstring(10000 + i) + L".txt";
        store.Items().push_back(std::make_unique<LauncherItem>(
            kKindDocument, L"\\My Documents\\" + name, name, L"", L"", &store));
    }
    store.SaveItemList(true);
    SettingsKey& settings = store.Settings();
    settings.SetDWORD(L"Lines", DWORD(lines));
    settings.SetDWORD(L"row1-IconSize", kIconSize);
    settings.SetDWORD(L"row1-GapX", kGap);
    settings.SetDWORD(L"row1-GapY", kGap);
    settings.SetDWORD(L"row1-Align", 0);
    for (const wchar_t* name : {L"Sound1", L"Sound2", L"Vibra1", L"Vibra2"})
        settings.SetDWORD(name, 0);
}

double Microseconds(LONGLONG ticks) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return double(ticks) * 1e6 / double(frequency.QuadPart);
}

// The registry calls of the measured frames: their time, set apart, and their number.
struct FrameCalls {
    double micros = 0;
    long count = 0;
};

using HomePanel = PanelDriver<MovarinLauncherHome, IMovarinLauncherHome>;

// The host's first events: a paint, the first timer event, which loads the items, and the
// paint it asks for. The host gives the panel its whole height, of which the screen shows the
// top.
void Start(HomePanel& panel) {
    panel.PaintWholeHeight();
    panel.Tick(10);
    panel.PaintWholeHeight();
}

bool Animating(const HomePanel& panel) {
    return panel.LastTimer() == MovarinLauncherHome::kAnimationPeriod;
}

// A quick swipe across the first row, to the left (the row scrolls on towards its end) or to
// the right (back towards its start).
void Fling(HomePanel& panel, bool left) {
    const int from = left ? 220 : 20, to = left ? 20 : 220;
    panel.Touch(from, 40, kMouseDown, 0);
    panel.Touch(from + (to - from) / 10, 40, kMouseMove, 20);
    panel.Touch(to, 40, kMouseMove, 20);
    panel.Touch(to, 40, kMouseUp, 20);
}

// The frames of the momentum: the timer event that moves the row and the paint it asks for,
// timed outside the registry calls they make, which `registry` keeps.
void Frames(HomePanel& panel, Stopwatch& watch, RegistryCallCount& registry, FrameCalls& calls) {
    for (int i = 0; i < 300 && Animating(panel); ++i) {
        panel.surface().FillPixels(kHostBackground);
        registry.Reset();
        watch.Start();
        if (panel.Tick(MovarinLauncherHome::kAnimationPeriod)) panel.PaintWholeHeight();
        watch.Stop();
        calls.micros += MicrosInCalls(registry.Calls());
        calls.count += long(registry.Calls().size());
    }
}

// What a load shows of the stored documents: the first `count` of them (the list's "cnt": the
// slots beyond it are not read), in `lines` rows (0 automatic).
// False, said why, when the registry calls cannot be watched; else this thread's are kept.
bool KeepThisThreadsCalls(RegistryCallCount& registry) {
    if (!registry.Watching()) {
        std::printf("the registry calls could not be watched\n");
        return false;
    }
    registry.KeepCallsOfThisThread();
    return true;
}

struct Shown {
    int count;
    int lines;
};

bool Show(const Shown& shown) {
    ItemStore store;
    auto items = SettingsKey::FromSubKey(store.Settings().Open(), L"default");
    return items && items->SetDWORD(L"cnt", DWORD(shown.count)) == ERROR_SUCCESS &&
           store.Settings().SetDWORD(L"Lines", DWORD(shown.lines)) == ERROR_SUCCESS;
}

struct LoadFigures {
    double loadAndPaint = 0;  // a new panel's first events, microseconds
    double read = 0;          // the reading of the stored list within them
    double beyond = 0;        // the rest of them, outside the registry
    double registryBeyond = 0;  // inside the registry calls beyond the reading's
    long callsBeyond = 0;     // the registry calls they make beyond the reading's
};

// Microseconds from the start of the first call to the end of the last of the run of `calls`
// that makes the calls of `read`, function by function, in the same order; -1 when none does.
struct Run {
    size_t first = 0, end = 0;  // indexes into the log
    double micros = -1;         // -1 when no run was found
};
Run RunWithin(const std::vector<RegistryCallCount::Call>& calls,
              const std::vector<const char*>& read) {
    if (read.empty()) return {};
    std::vector<const char*> made;
    made.reserve(calls.size());
    for (const auto& call : calls) made.push_back(call.function);
    const auto found =
        std::search(made.begin(), made.end(),
                    std::boyer_moore_horspool_searcher(read.begin(), read.end()));
    if (found == made.end()) return {};
    const size_t first = size_t(found - made.begin());
    const size_t end = first + read.size();
    return {first, end, Microseconds(calls[end - 1].end - calls[first].start)};
}

// The load and first paint of a new panel showing each of `shown`, with the reading of the
// stored list timed as it happens within each load: its registry calls are those a store
// makes reading the list alone, and they come in one run; what lies outside that run is what
// the panel does beyond the read: its own work, timed, and its registry calls beyond the
// read, counted (a call's time swings with the Wine server's load as the read's does, and more
// so right after the long read of 2,000 items). Set apart within the same load, the read's
// swings (a busy machine makes a 2,000-item read vary by far more than the rest of the load
// costs) cancel out. The loads take turns round by round, so that every count meets the
// machine's busy and quiet spells alike, and the quickest round of each counts: every round
// does the same work, and a busy spell only adds to it. Empty when a figure could not be
// measured (said why).
std::vector<LoadFigures> LoadsAndFirstPaints(const std::vector<Shown>& shown) {
    StoreDocuments(kMany, 1);
    RegistryCallCount registry;
    if (!KeepThisThreadsCalls(registry)) return {};
    std::vector<std::vector<const char*>> readCalls;
    for (const Shown& s : shown) {
        if (!Show(s)) {
            std::printf("the list of %d documents could not be shown\n", s.count);
            return {};
        }
        ItemStore store;
        registry.Reset();
        store.LoadItemList(store.Items(), -1);
        readCalls.emplace_back();
        for (const auto& call : registry.Calls()) readCalls.back().push_back(call.function);
    }
    std::vector<LoadFigures> best(shown.size());
    // Round 0 is not counted: what the first panel of the program pays once (the shell's image
    // list, the fonts) is paid there.
    for (int round = 0; round <= kLoadRounds; ++round)
        for (size_t i = 0; i < shown.size(); ++i) {
            if (!Show(shown[i])) {
                std::printf("the list of %d documents could not be shown\n", shown[i].count);
                return {};
            }
            HomePanel panel(kWidth, kHeight);
            if (!panel.Ready()) {
                std::printf("the launcher panel object could not be made\n");
                return {};
            }
            Stopwatch load;
            registry.Reset();
            load.Start();
            Start(panel);
            load.Stop();
            const Run run = RunWithin(registry.Calls(), readCalls[i]);
            const double read = run.micros;
            if (read < 0) {
                std::printf("the load of %d items made no run of the stored read's registry "
                            "calls\n",
                            shown[i].count);
                return {};
            }
            const double registryBeyond = MicrosInCalls(registry.Calls(), run.first, run.end);
            const LoadFigures figures = {load.Mean(), read, load.Mean() - read - registryBeyond,
                                         registryBeyond,
                                         long(registry.Calls().size() - readCalls[i].size())};
            if (round == 0) continue;
            if (round == 1 || figures.beyond < best[i].beyond) best[i] = figures;
        }
    return best;
}

// A fling to the left and one back to the right, again and again: the same gestures at every
// count, within what a row of 20 items can scroll.
struct FrameFigures {
    double outside = 0;  // microseconds a frame, outside the registry calls
    double calls = 0;    // registry calls a frame
    int frames = 0;
};

// A fling to the left and one back to the right, again and again: the same gestures at every
// count, within what a row of 20 items can scroll. The counts take turns, each round on a new
// panel over the same stored 5,000 items (of which "cnt" shows the first 20 or all), and the
// quickest round of each counts, as the loads do: a frame is a tenth of a millisecond, which a
// busy spell of the machine easily doubles.
std::vector<FrameFigures> FlungFrames(const std::vector<int>& counts) {
    StoreDocuments(kMost, 1);
    RegistryCallCount registry;
    if (!KeepThisThreadsCalls(registry)) return {};
    std::vector<FrameFigures> best(counts.size());
    for (int round = 0; round < kFrameRounds; ++round)
        for (size_t i = 0; i < counts.size(); ++i) {
            if (!Show({counts[i], 1})) {
                std::printf("the list of %d documents could not be shown\n", counts[i]);
                return {};
            }
            HomePanel panel(kWidth, kHeight);
            if (!panel.Ready()) {
                std::printf("the launcher panel object could not be made\n");
                return {};
            }
            Start(panel);
            Stopwatch watch;
            FrameCalls calls;
            for (int fling = 0; fling < kFlingRounds; ++fling)
                for (bool left : {true, false}) {
                    Fling(panel, left);
                    panel.PaintWholeHeight();
                    Frames(panel, watch, registry, calls);
                }
            const int frames = std::max(watch.Count(), 1);
            const FrameFigures figures = {watch.Mean() - calls.micros / frames,
                                          double(calls.count) / frames, watch.Count()};
            if (round == 0 || figures.outside < best[i].outside) best[i] = figures;
        }
    return best;
}

}  // namespace

int main() {
    raii::ComInit com(COINIT_MULTITHREADED);
    device::WriteString(L"PlatformType", L"PocketPC");
    platform_type_internal::ResetCaches();

    const std::vector<LoadFigures> loads =
        LoadsAndFirstPaints({{kFew, 1}, {kMany, 1}, {kFew, 0}, {kMany, 0}});
    bool ready = !loads.empty();
    const std::vector<FrameFigures> frames = FlungFrames({kFew, kMost});
    ready &= !frames.empty();
    // What failed has said so.
    if (!ready) return 1;
    const LoadFigures& oneFew = loads[0];
    const LoadFigures& oneMany = loads[1];
    const LoadFigures& autoFew = loads[2];
    const LoadFigures& autoMany = loads[3];
    const FrameFigures& frameFew = frames[0];
    const FrameFigures& frameMost = frames[1];

    std::printf("Launcher panel on a %dx%d home screen with documents of one type, %d-pixel "
                "icons,\ndriven through the panel object (OnEvent paint and timer events, a "
                "recording site,\ntouches through OnMouseClick) on a stepped clock.\n\n",
                kWidth, kHeight, kIconSize);
    std::printf("%-30s %8s %8s %8s %9s %6s\n", "load and first paint (ms)", "whole", "stored",
                "beyond", "its calls", "calls");
    std::printf("%-30s %8s %8s %8s %9s %6s\n", "", "", "read", "it", "(ms)", "beyond");
    auto load = [](const char* name, const LoadFigures& f) {
        std::printf("%-30s %8.1f %8.1f %8.1f %9.1f %6ld\n", name, f.loadAndPaint / 1000,
                    f.read / 1000, f.beyond / 1000, f.registryBeyond / 1000, f.callsBeyond);
    };
    load("one row, 20 items", oneFew);
    load("one row, 2,000 items", oneMany);
    load("automatic rows, 20 items", autoFew);
    load("automatic rows, 2,000 items", autoMany);
    std::printf("(\"beyond it\" is the panel's own work; the time of its registry calls beyond the "
                "read\nswings with the Wine server's load, so they are judged by their number)\n");
    std::printf("\n%-30s %8s %12s %12s\n", "flung row frame (timer event", "frames",
                "us each,", "registry");
    std::printf("%-30s %8s %12s %12s\n", "+ paint)", "", "outside calls", "calls each");
    auto frame = [](const char* name, const FrameFigures& f) {
        std::printf("%-30s %8d %12.1f %12.2f\n", name, f.frames, f.outside, f.calls);
    };
    frame("one row, 20 items", frameFew);
    frame("one row, 5,000 items", frameMost);
    std::printf("\n");

    const double oneRatio = oneMany.beyond / std::max(oneFew.beyond, 1.0);
    const double autoRatio = autoMany.beyond / std::max(autoFew.beyond, 1.0);
    const bool oneCalls = oneMany.callsBeyond <= oneFew.callsBeyond;
    const bool autoCalls = autoMany.callsBeyond <= autoFew.callsBeyond;
    const double frameRatio = frameMost.outside / std::max(frameFew.outside, 1.0);
    const bool frameCalls = frameMost.calls <= frameFew.calls;
    std::printf("load and first paint beyond the stored read, 2,000 items against 20, one row: "
                "%.2f, registry calls %ld against %ld (goal at most 2, no more calls): %s\n",
                oneRatio, oneMany.callsBeyond, oneFew.callsBeyond,
                Verdict(oneRatio <= 2.0 && oneCalls));
    std::printf("load and first paint beyond the stored read, 2,000 items against 20, automatic "
                "rows: %.2f, registry calls %ld against %ld (goal at most 2, no more calls): %s\n",
                autoRatio, autoMany.callsBeyond, autoFew.callsBeyond,
                Verdict(autoRatio <= 2.0 && autoCalls));
    // The same gestures draw the same items at both counts: "the same" allows the run's noise.
    std::printf("flung row frame, 5,000 items against 20: %.2f, registry calls %.2f against %.2f "
                "a frame (goal the same, at most 1.25, no more calls): %s\n",
                frameRatio, frameMost.calls, frameFew.calls,
                Verdict(frameRatio <= 1.25 && frameCalls));
    return 0;
}
