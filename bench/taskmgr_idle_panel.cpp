// A second of the idle task manager panel: the panel object through a recording site on the
// real clock, its processor meter sampling for real (no other meter may hold the device's
// meter event). The host sends a timer event at the period the panel asked for last and a
// paint after each invalidation; the panel is focused on its system cell. The second is
// measured once the panel has settled.
#include "taskmgr_idle_panel.h"

#include <cstdio>

#include "bench_surface.h"
#include "raii.h"
#include "recording_site.h"
#include "task_manager_home.h"

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 320;
constexpr DWORD kMeasuredMs = 1000;
// Seconds the panel may take to settle: the selection's animation, and the icons that the
// services' program scan answered, fetched again one a frame once it has ended.
constexpr int kMostSettlingSeconds = 30;

class IdlePanel {
public:
    IdlePanel() {
        auto* object = new MovarinTaskManagerHome();
        object->AddRef();
        object->QueryInterface(__uuidof(IHomePlugin), plugin_.put_void());
        object->Release();
        site_.colors = {{L"COLOR_HOMETEXT", RGB(255, 255, 255)},
                        {L"COLOR_HOMEHIGHLIGHT", RGB(40, 90, 200)},
                        {L"COLOR_HOMERULE", RGB(128, 128, 128)},
                        {L"COLOR_HOMEHIGHLIGHTTEXT", RGB(255, 255, 255)}};
        if (plugin_) plugin_->SetSite(&site_);
    }
    ~IdlePanel() {
        if (plugin_) plugin_->SetSite(nullptr);
    }
    bool Ready() const { return static_cast<bool>(plugin_); }

    // The first start unfocused, the first count, then the focus on the system cell, which
    // switches the meter on.
    void Start() {
        Paint(FALSE);
        Timer();
        Paint(TRUE);
        due_ = GetTickCount() + Period();
    }

    // Plays the host for `ms` on from where it left off; counts its timer events and paints.
    void Host(DWORD ms, int* timers, int* paints) {
        *timers = *paints = 0;
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < ms) {
            const LONG wait = static_cast<LONG>(due_ - GetTickCount());
            if (wait > 0) {
                Sleep(static_cast<DWORD>(wait < 5 ? wait : 5));
                continue;
            }
            site_.Clear();
            Timer();
            ++*timers;
            if (!site_.invalidates.empty()) {
                Paint(TRUE);
                ++*paints;
            }
            due_ = GetTickCount() + Period();
        }
    }

private:
    void Paint(BOOL focused) {
        surface_.Fill(0x00102030);
        HomePluginEvent e = MakeHomePaintEvent(kHomeEventPaint, surface_.dc(),
                                               RECT{0, 0, kWidth, kHeight}, focused);
        plugin_->OnEvent(&e);
        GdiFlush();
    }
    void Timer() {
        HomePluginEvent e = MakeHomePluginEvent(kHomeEventTimer, RECT{0, 0, kWidth, kHeight}, TRUE);
        plugin_->OnEvent(&e);
    }
    // The last period the panel asked for, by its timer event or a paint.
    DWORD Period() {
        if (!site_.timers.empty()) period_ = site_.timers.back();
        return period_;
    }

    raii::ComPtr<IHomePlugin> plugin_;
    RecordingSite site_;
    Surface surface_{kWidth, kHeight};
    DWORD period_ = 10;
    DWORD due_ = 0;  // tick count of the next timer event
};

}  // namespace

bool RunIdlePanelSecond() {
    IdlePanel panel;
    if (!panel.Ready()) return false;
    panel.Start();
    int timers = 0, paints = 0;
    // Settled: two seconds in a row of one timer event each.
    for (int second = 0, quiet = 0; second < kMostSettlingSeconds && quiet < 2; ++second) {
        panel.Host(kMeasuredMs, &timers, &paints);
        quiet = timers <= 1 ? quiet + 1 : 0;
    }
    panel.Host(kMeasuredMs, &timers, &paints);
    std::printf("idle panel, system cell selected, meter on: %d timer events (each a refresh) "
                "and %d paints in a second\n  (goal at most 2 of each): %s\n",
                timers, paints, timers <= 2 && paints <= 2 ? "met" : "MISSED");
    return true;
}
