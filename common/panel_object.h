#pragma once
// The COM object of a panel: the plumbing every panel object shares, built once on the COM
// server kit. A panel derives from PanelObject with its own dual interface, implements the
// methods that differ (GetHeight, GetTimerPeriod, DoDetails, OnMouseClick) and the hooks that
// the host's events come to (OnHostKey, OnHostAction, PaintPanel, OnHostTimer), and overrides
// the others it needs.
//
//   class MovarinLauncherHome : public PanelObject<MovarinLauncherHome, IMovarinLauncherHome>
//
// Interface map, in order: the dual interface (also IUnknown), IDispatch, ISupportErrorInfo,
// IHomePlugin, IPersistStream. IObjectWithSite itself is not answered.
//
// Hosts: a Smartphone home screen hands a HomePluginSite through SetSite; a Today item window
// hands its window through SetDesktopWindow, and its presence selects the no-site paths.
// Every call arrives on the host's thread; the object takes no lock.
#include <windows.h>
#include <ocidl.h>

#include "comkit/dispatch.h"
#include "comkit/error_info.h"
#include "comkit/object.h"
#include "homeplugin/home_plugin.h"
#include "platform_type.h"
#include "plugin_style.h"
#include "owners/raii.h"
#include "settings_key.h"

// The Today item window's timer, which the panel object arms on that window too.
constexpr UINT_PTR kPanelTimerId = 100;

// 32 pixels at 96 dpi, scaled for the screen: the height of a panel that has no answer.
int DpiScaledDefaultHeight();

template <typename Derived, typename Dual>
class PanelObject : public comkit::Object<Derived, comkit::Dispatch<Dual>,
                                          comkit::ErrorInfoSupport<Dual>, IHomePlugin,
                                          IPersistStream> {
public:
    // The timer's period while something moves, and the answer to a host event.
    static constexpr DWORD kAnimationPeriod = 10;

    static const comkit::InterfaceEntry* InterfaceMap() {
        static const comkit::InterfaceEntry map[] = {
            COMKIT_INTERFACE(Derived, Dual),
            COMKIT_INTERFACE_AS(Derived, IDispatch, Dual),
            COMKIT_INTERFACE(Derived, ISupportErrorInfo),
            COMKIT_INTERFACE(Derived, IHomePlugin),
            COMKIT_INTERFACE(Derived, IPersistStream),
            COMKIT_END_INTERFACES};
        return map;
    }

    // IObjectWithSite, through IHomePlugin.
    STDMETHODIMP SetSite(IUnknown* site) override {
        site_.reset();
        if (site) {
            raii::ComPtr<HomePluginSite> pluginSite;
            if (SUCCEEDED(site->QueryInterface(__uuidof(HomePluginSite), pluginSite.put_void())))
                site_ = std::move(pluginSite);
        }
        return S_OK;
    }
    STDMETHODIMP GetSite(REFIID iid, void** out) override {
        if (!site_) return E_FAIL;
        return site_->QueryInterface(iid, out);
    }

    // IHomePlugin.
    STDMETHODIMP Initialize(HomePluginHandle plugin, IXMLDOMNode* parameters,
                            IXMLDOMNode* defaults) override {
        if (parameters) height_ = ReadPluginHeight(parameters);
        if (defaults) ReadPluginStyle(defaults, style_);
        plugin_ = plugin;
        return S_OK;
    }
    STDMETHODIMP GetSelectability(BOOL* selectable) override {
        if (selectable) *selectable = TRUE;
        return S_OK;
    }
    // Each event to its hook; an invalidate repaints. An exception ends the event quietly, as
    // the host can do nothing with an error. Then the timer comes back in the panel's
    // animation period where AnswersAtOnce says so.
    STDMETHODIMP OnEvent(HomePluginEvent* event) override {
        if (!event) return E_POINTER;
        HRESULT result = S_OK;
        try {
            switch (event->code) {
            case kHomeEventKey:
                result = OnHostKey(HomePluginEventKey(*event));
                break;
            case kHomeEventAction:
                OnHostAction();
                break;
            case kHomeEventPaint:
                PaintPanel(HomePluginEventDC(*event), event->selected, event->rect);
                break;
            case kHomeEventPaintMoved:
                OnHostPaintMoved(HomePluginEventDC(*event), event->selected, event->rect);
                break;
            case kHomeEventTimer:
                OnHostTimer();
                break;
            case kHomeEventInvalidate:
                Repaint(FALSE);
                break;
            default:
                break;
            }
            if (AnswersAtOnce(*event)) ArmTimer(kAnimationPeriod);
        } catch (...) {
            // The event ends here: the host can do nothing with an error, and the next event
            // starts afresh.
        }
        return result;
    }

    // IPersist / IPersistStream.
    STDMETHODIMP GetClassID(CLSID* clsid) override {
        if (!clsid) return E_POINTER;
        *clsid = Derived::kClassId;
        return S_OK;
    }
    STDMETHODIMP IsDirty() override { return S_FALSE; }
    STDMETHODIMP Load(IStream* stream) override {
        try {
            StyleRecord record{plugin_, style_, height_};
            LoadStyleRecord(stream, record);
            plugin_ = record.plugin;
            style_ = std::move(record.style);
            height_ = record.height;
        } catch (...) {
            // A stream that cannot be read leaves the style the scheme gave: the panel shows
            // as on its first day, which the host cannot mend either.
        }
        try {
            OnStreamLoaded();
        } catch (...) {
            // The panel loads what it shows again on its first event.
        }
        return S_OK;
    }
    // Unlike a save that never looks at its writes, a failed write is reported.
    STDMETHODIMP Save(IStream* stream, BOOL) override {
        try {
            return SaveStyleRecord(stream, StyleRecord{plugin_, style_, height_});
        } catch (...) {
            return E_FAIL;
        }
    }
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER* size) override {
        if (!size) return E_POINTER;
        size->QuadPart = kStyleStreamSizeMax;
        return S_OK;
    }

    // The dual interface's methods that every panel answers alike.
    STDMETHODIMP Test(LONG, BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP QueryRefresh(LONG, LONG* isRefresh) override {
        if (!isRefresh) return E_POINTER;
        *isRefresh = 0;
        return S_OK;
    }
    STDMETHODIMP UpdateFocus(LONG) override { return S_OK; }
    STDMETHODIMP SetDesktopWindow(LONG window) override {
        desktopWindow_ = static_cast<HWND>(LongToHandle(window));
        return S_OK;
    }
    STDMETHODIMP DestroyWindow() override { return S_OK; }
    // The index is not looked at: the one colour kept is the highlight without a site.
    STDMETHODIMP SetTodayColor(LONG, LONG color) override {
        todayColor_ = static_cast<COLORREF>(color);
        return S_OK;
    }
    STDMETHODIMP Translate(LONG, LONG, LONG, BSTR, BSTR*) override { return E_NOTIMPL; }

protected:
    PanelObject(const wchar_t* settingsProduct, DWORD initialPeriod)
        : settings_(settingsProduct, L"Movarin"), period_(initialPeriod) {}

    // Run after every Load, whatever it read.
    virtual void OnStreamLoaded() {}

    // The host's events (OnEvent), each answered by nothing until a panel overrides it. A
    // key's result is the event's.
    virtual HRESULT OnHostKey(UINT) { return S_OK; }
    virtual void OnHostAction() {}
    virtual void PaintPanel(HDC, BOOL, const RECT&) {}
    virtual void OnHostTimer() {}
    // The first paint after the host's window moved.
    virtual void OnHostPaintMoved(HDC, BOOL, const RECT&) {}
    // Whether the event brings the timer back in the animation period: by default anything
    // but the timer, whose tick settles the period itself.
    virtual bool AnswersAtOnce(const HomePluginEvent& event) {
        return event.code != kHomeEventTimer;
    }

    // Shows a key's effect at once: painted, selected, straight into the Today item's window
    // when there is one, else the host is asked for a paint.
    void PaintAfterKey() {
        if (desktopWindow_) {
            raii::WindowDC dc(desktopWindow_);
            if (dc) PaintPanel(dc.get(), TRUE, RECT{0, 0, WindowWidth(), WindowHeight()});
        } else {
            Repaint(FALSE);
        }
    }

    // Host environment, with the Today item's fallbacks when there is no site.
    void Repaint(BOOL erase) {
        if (site_) {
            site_->InvalidatePlugin(plugin_, erase);
        } else if (desktopWindow_) {
            InvalidateRect(desktopWindow_, nullptr, TRUE);
        }
    }
    // A period of 0 is passed to the window's timer but never kept as the period.
    void ArmTimer(DWORD periodMs) {
        if (site_) {
            if (periodMs != 0) site_->SetPluginTimer(plugin_, periodMs);
        } else if (desktopWindow_ && armsDesktopTimer_) {
            KillTimer(desktopWindow_, kPanelTimerId);
            SetTimer(desktopWindow_, kPanelTimerId, periodMs, nullptr);
        }
        if (periodMs != 0) period_ = periodMs;
    }
    // The colour of `name` from the site; `color` is unchanged without one or on failure.
    void HostColor(const std::wstring& name, COLORREF& color) {
        if (site_) site_->GetColorByName(plugin_, name.c_str(), &color);
    }
    // With a desktop window, its rectangle when it differs from the one stored; true then.
    bool DesktopWindowMoved() {
        RECT rect{};
        if (!desktopWindow_ || !GetWindowRect(desktopWindow_, &rect)) return false;
        if (EqualRect(&rect, &windowRect_)) return false;
        windowRect_ = rect;
        return true;
    }
    int WindowWidth() const { return windowRect_.right - windowRect_.left; }
    int WindowHeight() const { return windowRect_.bottom - windowRect_.top; }

    // The panel font from the style, made once and only for a site host. The scheme gives its
    // size in pixels of a 96-dpi screen, scaled here to the phone's density.
    HFONT StyleFont() {
        if (!font_ && site_) {
            LOGFONTW description{};
            const int dpi = ScreenDeviceCaps(LOGPIXELSY);
            description.lfHeight = MulDivRound(static_cast<int>(style_.fontSize),
                                               dpi > 0 ? dpi : 96, 96);
            description.lfWeight = style_.FontWeight();
            lstrcpynW(description.lfFaceName, style_.fontFace.c_str(), LF_FACESIZE);
            font_.reset(CreateFontIndirectW(&description));
        }
        return font_.get();
    }
    // Reads the site's colours for a paint: selected asks for the selected text colour and the
    // highlight; unselected for the text colour, highlight and border. Without a site the
    // highlight is the Today colour when selected.
    void TakePaintColors(BOOL selected) {
        if (selected) {
            if (site_) {
                HostColor(style_.selectedTextColorName, textColor_);
                HostColor(kColorHomeHighlight, highlightColor_);
            } else {
                highlightColor_ = todayColor_;
            }
        } else if (site_) {
            HostColor(style_.textColorName, textColor_);
            HostColor(kColorHomeHighlight, highlightColor_);
            HostColor(style_.borderColorName, borderColor_);
        }
    }

    // Without a site ArmTimer kills and sets timer 100 on the desktop window. A panel whose
    // Today item alone owns that timer clears this: its timer then goes to a site only.
    bool armsDesktopTimer_ = true;
    SettingsKey settings_;
    BOOL loaded_ = FALSE;
    HomePluginHandle plugin_ = 0;
    LONG height_ = -1;
    raii::ComPtr<HomePluginSite> site_;
    PluginStyle style_;
    DWORD period_;
    COLORREF textColor_ = 0;
    COLORREF borderColor_ = 0;
    COLORREF highlightColor_ = 0x808080;
    COLORREF todayColor_ = 0xFFFFFF;
    RECT windowRect_{};
    HWND desktopWindow_ = nullptr;
    raii::UniqueFont font_;
};
