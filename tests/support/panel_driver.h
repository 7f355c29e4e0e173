#pragma once
// A panel object driven as a home-screen host drives it: paint and timer events through
// OnEvent into a surface of the panel's size, touches through OnMouseClick, repaints and
// timers answered by a recording site. By default on a clock that the program moves itself
// (Tick and Touch move it); on the real clock, the program waits for the periods itself.
#include <windows.h>

#include <algorithm>

#include "homeplugin/home_plugin.h"
#include "pixel_surface.h"
#include "owners/raii.h"
#include "recording_site.h"
#include "test_hooks/tick_source.h"

enum class PanelClock { Stepped, Real };

// `Home`: the panel's COM class; `Dual`: its own interface, which takes the touches.
template <typename Home, typename Dual>
class PanelDriver {
public:
    PanelDriver(int width, int height, PanelClock clock = PanelClock::Stepped)
        : stepped_(clock == PanelClock::Stepped), surface_(width, height),
          rect_{0, 0, width, height} {
        if (stepped_) seams::SetTickSource([this] { return clock_; });
        auto* object = new Home();
        object->AddRef();
        object->QueryInterface(__uuidof(IHomePlugin), plugin_.put_void());
        object->QueryInterface(__uuidof(Dual), home_.put_void());
        object->Release();
        site_.UseHomeColors();
        if (plugin_) plugin_->SetSite(&site_);
    }
    ~PanelDriver() {
        if (plugin_) plugin_->SetSite(nullptr);
        plugin_ = {};
        home_ = {};
        if (stepped_) seams::SetTickSource({});
    }
    PanelDriver(const PanelDriver&) = delete;
    PanelDriver& operator=(const PanelDriver&) = delete;

    bool Ready() const { return plugin_ && home_; }
    PixelSurface& surface() { return surface_; }
    RecordingSite& site() { return site_; }

    int Height() {
        int height = 0;
        plugin_->GetHeight(&height);
        return height;
    }
    // A paint event of `code` into the surface.
    void Paint(DWORD code = kHomeEventPaint, BOOL focused = TRUE) {
        HomePluginEvent e = MakeHomePaintEvent(code, surface_.dc(), rect_, focused);
        plugin_->OnEvent(&e);
    }
    // A paint event as a host that gives the panel its whole height, however many screens
    // that is, of which the surface shows the top.
    void PaintWholeHeight(BOOL focused = TRUE) {
        const RECT whole = {rect_.left, rect_.top, rect_.right,
                            rect_.top + std::max(Height(), 1)};
        HomePluginEvent e = MakeHomePaintEvent(kHomeEventPaint, surface_.dc(), whole, focused);
        plugin_->OnEvent(&e);
    }
    // The timer ran out after `ms`; true when the panel asked to be repainted.
    bool Tick(DWORD ms) {
        clock_ += ms;
        const size_t before = site_.invalidates.size();
        HomePluginEvent e = MakeHomePluginEvent(kHomeEventTimer, rect_, TRUE);
        plugin_->OnEvent(&e);
        return site_.invalidates.size() != before;
    }
    // The period the panel asked for last; 0 before it asked.
    DWORD LastTimer() const { return site_.timers.empty() ? 0 : site_.timers.back(); }
    // A key (kHomeEventKey, the key code as data) or action event to the focused panel.
    void Event(DWORD code, DWORD data = 0) {
        HomePluginEvent e = MakeHomePluginEvent(code, rect_, TRUE);
        e.data = data;
        plugin_->OnEvent(&e);
    }
    void Touch(int x, int y, LONG action, DWORD after) {
        clock_ += after;
        LONG result = 0;
        home_->OnMouseClick(x, y, action, &result);
    }
    void Wait(DWORD ms) { clock_ += ms; }
    // A key press of the host; the event's answer.
    HRESULT Key(UINT key) {
        HomePluginEvent e = MakeHomeKeyEvent(key, rect_, TRUE);
        return plugin_->OnEvent(&e);
    }
    // The action key, or a tap on the panel.
    void Action() {
        HomePluginEvent e = MakeHomePluginEvent(kHomeEventAction, rect_, TRUE);
        plugin_->OnEvent(&e);
    }
    // The period the panel answers when asked, as a Today item's window asks after each
    // timer event.
    DWORD AskedPeriod() {
        LONG period = 0;
        home_->GetTimerPeriod(0, &period);
        return DWORD(period);
    }
    // Plays the host for `ms` of the stepped clock: a timer event each time the period the
    // panel asked for last runs out, and a paint after each one that asked for it.
    void Host(DWORD ms) {
        for (DWORD spent = 0; spent < ms;) {
            const DWORD period = LastTimer() ? LastTimer() : 10;
            spent += period;
            if (Tick(period)) Paint();
        }
    }

    // Timer events at `period`, each timed by `watch` (Start, Stop); false when any asked for
    // a repaint or for another period.
    template <class Watch>
    bool QuietTicks(int count, DWORD period, Watch& watch) {
        site_.Clear();
        bool quiet = true;
        for (int i = 0; i < count; ++i) {
            watch.Start();
            quiet &= !Tick(period);
            watch.Stop();
        }
        for (DWORD asked : site_.timers) quiet &= asked == period;
        return quiet;
    }

private:
    bool stepped_;
    DWORD clock_ = 1000000;
    PixelSurface surface_;
    RECT rect_;
    // Outlives the object, which it is handed to.
    RecordingSite site_;
    raii::ComPtr<IHomePlugin> plugin_;
    raii::ComPtr<Dual> home_;
};
