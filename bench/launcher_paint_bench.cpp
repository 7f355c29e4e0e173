// How much the launcher panel's painting costs, as multiples of one AlphaBlend of the whole
// panel measured in the same run: a full paint of a 240x320 panel of 20 items in 4 rows, one
// animation frame while a flung row scrolls, and an idle timer tick with the registry calls it
// makes. The panel object is driven as a home-screen host drives it: paint and timer events
// through OnEvent, touches through OnMouseClick, repaints and timers answered by a recording
// site, on a clock the program moves itself.
#include <windows.h>

#include <cstdio>
#include <string>

#include "alpha_blender.h"
#include "device_state.h"
#include "icon_row.h"
#include "launcher_home.h"
#include "platform_type.h"
#include "raii.h"
#include "recording_site.h"
#include "registry_calls.h"
#include "stopwatch.h"
#include "tick_source.h"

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

// What the host fills its window with before the panels paint.
constexpr DWORD kHostBackground = 0x00102030;

constexpr wchar_t kSettingsPath[] = L"Software\\Movarin\\Launcher";

void WriteDword(const std::wstring& path, const wchar_t* name, DWORD value) {
    raii::UniqueHKey key;
    HKEY raw = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &raw, nullptr) != ERROR_SUCCESS)
        return;
    key.reset(raw);
    RegSetValueExW(raw, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
}

void WriteString(const std::wstring& path, const wchar_t* name, const std::wstring& value) {
    raii::UniqueHKey key;
    HKEY raw = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &raw, nullptr) != ERROR_SUCCESS)
        return;
    key.reset(raw);
    RegSetValueExW(raw, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   DWORD((value.size() + 1) * sizeof(wchar_t)));
}

// The launcher's settings and item list as the item dialogs store them: four rows of five
// Control Panel applets, silent touch feedback.
void WriteLauncherSettings() {
    const std::wstring settings = kSettingsPath;
    WriteDword(settings, L"Lines", kRows);
    for (int row = 1; row <= kRows; ++row) {
        const std::wstring prefix = L"row" + std::to_wstring(row) + L"-";
        WriteDword(settings, (prefix + L"IconSize").c_str(), kIconSize);
        WriteDword(settings, (prefix + L"GapX").c_str(), kGap);
        WriteDword(settings, (prefix + L"GapY").c_str(), kGap);
        WriteDword(settings, (prefix + L"Align").c_str(), 0);
    }
    for (const wchar_t* name : {L"Sound1", L"Sound2", L"Vibra1", L"Vibra2"})
        WriteDword(settings, name, 0);
    const std::wstring items = settings + L"\\default";
    for (int i = 0; i < kItems; ++i) {
        const std::wstring key = items + L"\\" + std::to_wstring(i);
        WriteDword(key, L"type", 1);
        WriteString(key, L"title", L"Item " + std::to_wstring(i));
        WriteDword(key, L"appid", DWORD(i + 1));
    }
    WriteDword(items, L"cnt", kItems);
}

// A 32-bit top-down DIB selected into a memory DC.
class Surface {
public:
    Surface(int width, int height) : width_(width), height_(height), dc_(CreateCompatibleDC(nullptr)) {
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
        void* bits = nullptr;
        bitmap_.reset(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        bits_ = static_cast<DWORD*>(bits);
        old_ = SelectObject(dc_.get(), bitmap_.get());
    }
    ~Surface() { SelectObject(dc_.get(), old_); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    HDC dc() const { return dc_.get(); }
    DWORD* bits() const { return bits_; }
    void Fill(DWORD pixel) {
        GdiFlush();
        for (int i = 0; i < width_ * height_; ++i) bits_[i] = pixel;
    }

private:
    int width_, height_;
    raii::UniqueMemDC dc_;
    raii::UniqueBitmap bitmap_;
    DWORD* bits_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

class Bench {
public:
    Bench() {
        seams::SetTickSource([this] { return clock_; });
        auto* object = new MovarinLauncherHome();
        object->AddRef();
        object->QueryInterface(__uuidof(IHomePlugin), plugin_.put_void());
        object->QueryInterface(__uuidof(IMovarinLauncherHome), home_.put_void());
        object->Release();
        site_.UseHomeColors();
        if (plugin_) plugin_->SetSite(&site_);
    }
    ~Bench() {
        if (plugin_) plugin_->SetSite(nullptr);
        plugin_ = {};
        home_ = {};
        seams::SetTickSource({});
    }

    bool Ready() const { return plugin_ && home_; }

    // The host's first events: a paint, then the first timer event, which loads the items.
    int Start() {
        Paint(kHomeEventPaint);
        Tick(10);
        Paint(kHomeEventPaint);
        int height = 0;
        plugin_->GetHeight(&height);
        return height;
    }

    void Paint(DWORD code) {
        HomePluginEvent e = MakeHomePaintEvent(code, panel_.dc(), RECT{0, 0, kWidth, kHeight}, TRUE);
        plugin_->OnEvent(&e);
    }
    // The timer ran out after `ms`; true when the panel asked to be repainted.
    bool Tick(DWORD ms) {
        clock_ += ms;
        const size_t before = site_.invalidates.size();
        HomePluginEvent e = MakeHomePluginEvent(kHomeEventTimer, RECT{0, 0, kWidth, kHeight}, TRUE);
        plugin_->OnEvent(&e);
        return site_.invalidates.size() != before;
    }
    DWORD LastTimer() const { return site_.timers.empty() ? 0 : site_.timers.back(); }

    // A quick swipe to the left across the second row: the row scrolls on by momentum.
    void Fling() {
        const int y = 120;
        Touch(200, y, kMouseDown, 0);
        Touch(180, y, kMouseMove, 20);
        Touch(60, y, kMouseMove, 20);
        Touch(60, y, kMouseUp, 20);
    }

    // Timer events until the panel is back at its idle period and asks for nothing.
    void Settle() {
        for (int i = 0; i < 1000; ++i)
            if (!Tick(LastTimer() ? LastTimer() : 10) && LastTimer() == MovarinLauncherHome::kIdlePeriod)
                return;
    }

    void FullPaints(DWORD code, int count, Stopwatch& watch) {
        for (int i = 0; i < count; ++i) {
            panel_.Fill(kHostBackground);
            watch.Start();
            Paint(code);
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
            while (watch.Count() < target && LastTimer() == MovarinLauncherHome::kAnimationPeriod) {
                panel_.Fill(kHostBackground);
                watch.Start();
                if (!Tick(MovarinLauncherHome::kAnimationPeriod)) break;
                Paint(kHomeEventPaint);
                watch.Stop();
            }
        }
    }

    // Timer events at the idle period; false when any asked for a repaint or for a period
    // other than the idle one. `calls`, when given, counts from the first of them.
    bool IdleTicks(int count, Stopwatch& watch, RegistryCallCount* calls = nullptr) {
        Settle();
        site_.Clear();
        if (calls) calls->Reset();
        bool quiet = true;
        for (int i = 0; i < count; ++i) {
            watch.Start();
            quiet &= !Tick(MovarinLauncherHome::kIdlePeriod);
            watch.Stop();
        }
        for (DWORD period : site_.timers) quiet &= period == MovarinLauncherHome::kIdlePeriod;
        return quiet;
    }

private:
    void Touch(int x, int y, LONG action, DWORD after) {
        clock_ += after;
        LONG result = 0;
        home_->OnMouseClick(x, y, action, &result);
    }
    DWORD clock_ = 1000000;
    RecordingSite site_;
    raii::ComPtr<IHomePlugin> plugin_;
    raii::ComPtr<IMovarinLauncherHome> home_;
    Surface panel_{kWidth, kHeight};
};

// One AlphaBlend of a panel-sized picture with per-pixel alpha, as the rows are drawn, through
// the same library entry as the rows.
class ReferenceBlend {
public:
    ReferenceBlend() {
        // Premultiplied pixels of every alpha, so no pixel takes a shortcut.
        GdiFlush();
        for (int i = 0; i < kWidth * kHeight; ++i) {
            const DWORD alpha = DWORD(i * 7) & 0xFF;
            const DWORD value = alpha * 3 / 4;
            source_.bits()[i] = alpha << 24 | value << 16 | (value / 2) << 8 | value / 3;
        }
    }
    bool Available() { return blender_.Available(); }
    void Run(int count, Stopwatch& watch) {
        for (int i = 0; i < count; ++i) {
            target_.Fill(kHostBackground);
            watch.Start();
            blender_.AlphaBlend(target_.dc(), 0, 0, kWidth, kHeight, source_.dc(), 0, 0, kWidth,
                                kHeight, kPerPixelBlend);
            GdiFlush();
            watch.Stop();
        }
    }

private:
    Surface source_{kWidth, kHeight}, target_{kWidth, kHeight};
    AlphaBlender blender_;
};

// One read of the settings key's change counter on an open key: the least a timer event
// does to notice a save by another process.
void CounterRead(int count, Stopwatch& watch) {
    HKEY raw = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsPath, 0, KEY_READ, &raw) != ERROR_SUCCESS) return;
    raii::UniqueHKey key(raw);
    for (int i = 0; i < count; ++i) {
        DWORD type = 0, value = 0, size = sizeof(value);
        watch.Start();
        RegQueryValueExW(raw, L"cfgid", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
        watch.Stop();
    }
}

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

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

    ReferenceBlend reference;
    if (!reference.Available()) {
        std::printf("AlphaBlend is not available\n");
        return 1;
    }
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
        CounterRead(kIdleTicks / kRounds, counterWatch);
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
    return 0;
}
