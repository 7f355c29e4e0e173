// The dialer panel object driven through a recording site on a stepped clock: 240 x 156,
// "Lines" 3 with the rows holding 6, 3 and 3 of 12 contacts with pictures (the first row
// pages). Measured: a full paint; a frame (timer event and paint) while a tapped cell grows
// with its hint, the other rows copied from their caches; a frame while the first row pages;
// an idle timer tick; one registry read of "cfgid" for comparison.
#include "dialer_panel_bench.h"

#include <cstdio>

#include "alpha_blender.h"
#include "bench_surface.h"
#include "dialer_home.h"
#include "recording_site.h"
#include "tick_source.h"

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
constexpr DWORD kBackground = 0x00102030;
constexpr wchar_t kSettingsPath[] = L"Software\\Movarin\\Dialer";

void WriteValue(const std::wstring& name, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return;
    RegSetValueExW(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
}
void WriteDword(const std::wstring& name, DWORD value) {
    WriteValue(name, REG_DWORD, &value, sizeof(value));
}
void WriteString(const std::wstring& name, const std::wstring& text) {
    WriteValue(name, REG_SZ, text.c_str(), DWORD((text.size() + 1) * sizeof(wchar_t)));
}

// The list and the rows as the dialogs store them; silent touch feedback.
void WriteDialerSettings(const std::vector<std::wstring>& photos) {
    WriteDword(L"Lines", 3);
    WriteDword(L"LineBreak0", 6);
    WriteDword(L"LineBreak1", 3);
    for (int row = 1; row <= 3; ++row) {
        const std::wstring prefix = L"row" + std::to_wstring(row) + L"-";
        WriteDword(prefix + L"IconSize", kIconSize);
        WriteDword(prefix + L"GapX", kGap);
        WriteDword(prefix + L"GapY", kGap);
        WriteDword(prefix + L"Align", 0);
    }
    for (const wchar_t* name : {L"SoundFirst", L"SoundSecond", L"SoundChoose", L"VibroFirst",
                                L"VibroSecond", L"VibroChoose"})
        WriteDword(name, 0);
    WriteDword(L"ContactNumber", kContacts);
    for (int i = 0; i < kContacts; ++i) {
        const std::wstring n = std::to_wstring(i);
        WriteDword(L"ContactID_" + n, DWORD(100 + i));
        WriteString(L"ContactName_" + n, L"Contact " + n);
        WriteString(L"ContactPhone_" + n, L"+44 20 7946 01" + n);
        WriteString(L"ContactImage_" + n, photos[size_t(i) % photos.size()]);
    }
}

class PanelBench {
public:
    PanelBench() {
        seams::SetTickSource([this] { return clock_; });
        auto* object = new MovarinDialerHome();
        object->AddRef();
        object->QueryInterface(__uuidof(IHomePlugin), plugin_.put_void());
        object->QueryInterface(__uuidof(IMovarinDialerHome), home_.put_void());
        object->Release();
        site_.UseHomeColors();
        if (plugin_) plugin_->SetSite(&site_);
    }
    ~PanelBench() {
        if (plugin_) plugin_->SetSite(nullptr);
        plugin_ = {};
        home_ = {};
        seams::SetTickSource({});
    }
    bool Ready() const { return plugin_ && home_; }

    // The host's first paint loads the list; the second decodes the photos at their size.
    int Start() {
        Paint();
        Paint();
        int height = 0;
        plugin_->GetHeight(&height);
        return height;
    }

    void Paint() {
        panel_.Fill(kBackground);
        HomePluginEvent e = MakeHomePaintEvent(kHomeEventPaint, panel_.dc(),
                                               RECT{0, 0, kWidth, kHeight}, TRUE);
        plugin_->OnEvent(&e);
        GdiFlush();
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

    // Until the panel is back at its idle period, painting whenever it asks, as a host does;
    // the hint's life is let run out first.
    void Settle() {
        clock_ += 10000;
        for (int i = 0; i < 2000; ++i) {
            const bool repaint = Tick(LastTimer() ? LastTimer() : 10);
            if (repaint) Paint();
            if (!repaint && LastTimer() == MovarinDialerHome::kIdlePeriod) return;
        }
    }

    void FullPaints(int count, Stopwatch& watch) {
        for (int i = 0; i < count; ++i) {
            panel_.Fill(kBackground);
            watch.Start();
            HomePluginEvent e = MakeHomePaintEvent(kHomeEventPaint, panel_.dc(),
                                                   RECT{0, 0, kWidth, kHeight}, TRUE);
            plugin_->OnEvent(&e);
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
            Touch(x, y, WM_LBUTTONDOWN, 0);
            Touch(x, y, WM_LBUTTONUP, 60);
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
            Touch(forward ? 200 : 40, 26, WM_LBUTTONDOWN, 0);
            Touch(120, 26, WM_MOUSEMOVE, 20);
            Touch(120, 26, WM_LBUTTONUP, 20);
            Frames(target, watch, 1000);
        }
    }

    // Timer events at the idle period; false when any asked for a repaint or another period.
    bool IdleTicks(int count, Stopwatch& watch) {
        Settle();
        site_.Clear();
        bool quiet = true;
        for (int i = 0; i < count; ++i) {
            watch.Start();
            quiet &= !Tick(MovarinDialerHome::kIdlePeriod);
            watch.Stop();
        }
        for (DWORD period : site_.timers) quiet &= period == MovarinDialerHome::kIdlePeriod;
        return quiet;
    }

private:
    // Timer events at 10 ms and the paints they ask for, while the panel animates.
    void Frames(int target, Stopwatch& watch, int most) {
        for (int i = 0; i < most && watch.Count() < target &&
                        LastTimer() == MovarinDialerHome::kAnimationPeriod;
             ++i) {
            panel_.Fill(kBackground);
            watch.Start();
            // A tick that asks for nothing is no frame (a stretch never stopped does not count).
            if (!Tick(MovarinDialerHome::kAnimationPeriod)) break;
            HomePluginEvent e = MakeHomePaintEvent(kHomeEventPaint, panel_.dc(),
                                                   RECT{0, 0, kWidth, kHeight}, TRUE);
            plugin_->OnEvent(&e);
            GdiFlush();
            watch.Stop();
        }
    }
    void Touch(int x, int y, UINT action, DWORD after) {
        clock_ += after;
        LONG result = 0;
        home_->OnMouseClick(x, y, LONG(action), &result);
    }

    DWORD clock_ = 1000000;
    int taps_ = 0;
    int swipes_ = 0;
    RecordingSite site_;
    raii::ComPtr<IHomePlugin> plugin_;
    raii::ComPtr<IMovarinDialerHome> home_;
    Surface panel_{kWidth, kHeight};
};

// One read of "cfgid" on an open key: what an idle tick has to do to notice another process.
void CounterRead(int count, Stopwatch& watch) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    for (int i = 0; i < count; ++i) {
        DWORD type = 0, value = 0, size = sizeof(value);
        watch.Start();
        RegQueryValueExW(key, L"cfgid", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
        watch.Stop();
    }
    RegCloseKey(key);
}

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

}  // namespace

bool RunDialerPanelBench(const std::vector<std::wstring>& photos) {
    if (photos.empty()) return false;
    WriteDialerSettings(photos);
    PanelBench bench;
    if (!bench.Ready()) {
        std::printf("the dialer panel object could not be made\n");
        return false;
    }
    const int height = bench.Start();

    AlphaBlender blender;
    Surface source(kWidth, kHeight), target(kWidth, kHeight);
    GdiFlush();
    for (int i = 0; i < kWidth * kHeight; ++i) {
        const DWORD alpha = DWORD(i * 7) & 0xFF;
        const DWORD value = alpha * 3 / 4;
        source.bits()[i] = alpha << 24 | value << 16 | (value / 2) << 8 | value / 3;
    }

    // The measures take turns in rounds, so a busy spell of the machine falls on all alike.
    Stopwatch blendWatch, paintWatch, growWatch, pageWatch, idleWatch, counterWatch;
    bool idleQuiet = true;
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < kBlendsPerRound; ++i) {
            target.Fill(kBackground);
            blendWatch.Start();
            blender.AlphaBlend(target.dc(), 0, 0, kWidth, kHeight, source.dc(), 0, 0, kWidth,
                               kHeight, kPerPixelBlend);
            GdiFlush();
            blendWatch.Stop();
        }
        bench.Settle();
        bench.FullPaints(kPaintsPerRound, paintWatch);
        bench.FramesAfterTaps(kFramesPerRound, growWatch);
        bench.FramesWhilePaging(kFramesPerRound, pageWatch);
        idleQuiet &= bench.IdleTicks(kIdleTicksPerRound, idleWatch);
        CounterRead(kIdleTicksPerRound, counterWatch);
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

    const bool growMet = growWatch.Mean() <= 3.0 * blend;
    const bool pageMet = pageWatch.Mean() <= 3.0 * blend;
    const double reads = counterWatch.Mean() > 0 ? idleWatch.Mean() / counterWatch.Mean() : 0.0;
    std::printf("\ngrow frame: %.2f blends (goal at most 3): %s\n", growWatch.Mean() / blend,
                Verdict(growMet));
    std::printf("paging frame: %.2f blends (goal at most 3): %s\n", pageWatch.Mean() / blend,
                Verdict(pageMet));
    std::printf("idle tick: %s, %.2f reads of \"cfgid\" (goal: nothing painted, the one read)\n",
                idleQuiet ? "paints nothing" : "ASKED FOR A REPAINT", reads);
    return true;
}
