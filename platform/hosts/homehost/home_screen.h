#pragma once
// The home screen's window: the plug-ins stacked top to bottom in scheme order, the focus
// on one selectable plug-in, and the events a plug-in receives.
//
// Keys: Up and Down go to the focused plug-in first; when it answers S_FALSE the focus
// moves to the previous or next selectable plug-in. Return is the action key. A tap moves
// the focus to the plug-in under it and sends that plug-in an action event.
// Timers are one-shot: a plug-in arms its timer again from its timer event. The screen has
// settled once every timer armed before a plug-in's first timer event has fired.
// After EndEvents the plug-ins get no event and no timer; the window shows what it last drew.
// The window paints through a back buffer: the wallpaper first, then each plug-in into its
// own rectangle, clipped to it.
#include "home_site.h"
#include "host_run.h"

#include <owners/raii.h>

#include <vector>

class HomeScreen final : public HomeSiteOwner, public HostScreen {
public:
    explicit HomeScreen(SIZE size);
    ~HomeScreen();
    HomeScreen(const HomeScreen&) = delete;
    HomeScreen& operator=(const HomeScreen&) = delete;

    bool Create();
    HWND Window() const override { return window_.get(); }
    bool Settled() const override;
    void EndEvents() override;

    // SetSite, Initialize, GetHeight and GetSelectability, in that order; the plug-in goes
    // below the ones added before.
    void AddPlugin(IHomePlugin* plugin, IXMLDOMNode* parameters, IXMLDOMNode* defaults);
    // Shows the window with the focus on the first selectable plug-in.
    void Show();
    // Takes the site from every plug-in and releases them; the window goes last.
    void Close();

    HRESULT InvalidatePlugin(HomePluginHandle plugin, BOOL erase) override;
    HRESULT SetPluginTimer(HomePluginHandle plugin, DWORD periodMs) override;
    HRESULT GetColorByName(HomePluginHandle plugin, const wchar_t* name, COLORREF* color) override;

private:
    struct Slot {
        HomePluginHandle handle = 0;
        raii::ComPtr<IHomePlugin> plugin;
        int height = 0;
        bool selectable = false;
        RECT rect{};
        bool timerFired = false;     // its first timer event has come
        bool startupTimer = false;   // a timer armed before that is still to fire
    };

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnPaint();
    void OnKey(UINT key);
    void OnTap(POINT point);
    void OnTimer(UINT_PTR id);

    Slot* Find(HomePluginHandle handle);
    HRESULT Send(Slot& slot, HomePluginEvent event);
    HRESULT SendSimple(Slot& slot, DWORD code, DWORD data = 0);
    int QueryHeight(Slot& slot);
    // Places the plug-ins again; true when any rectangle changed.
    bool Layout();
    void MoveFocus(int to);
    bool EnsureBackBuffer();

    SIZE size_;
    raii::UniqueWindow window_;
    HomeSite* site_ = nullptr;  // one reference held by the screen
    std::vector<Slot> slots_;
    int focus_ = -1;
    bool shown_ = false;
    bool moved_ = false;
    bool eventsEnded_ = false;
    raii::UniqueMemDC backDc_;
    raii::UniqueBitmap backBitmap_;
    HGDIOBJ backOldBitmap_ = nullptr;
};
