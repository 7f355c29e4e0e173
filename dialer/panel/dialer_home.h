#pragma once
// MovarinDialerHome: the speed dialer's COM object, created by the Smartphone home screen, the
// Pocket PC Today item and Callrun. The panel plumbing comes from PanelObject; this class owns
// the grid and turns the host's events into calls on it. Like the launcher's object it arms
// its timer at 10 ms after every host event but the timer, whose tick then settles the period
// (50 ms while a long press is watched, 10 ms while a row animates, 100 ms while a cell's
// picture is being decoded, 2000 ms otherwise; the panel repaints when one arrives). It
// draws with the grid's fonts rather than the style's, and forgets its window when the Today
// item goes. Once a home screen's site or a Today item's window is given, every call comes on
// the home screen's thread, and the grid's saves no longer wait for the change counter's lock.
#include <windows.h>

#include "callboard_idl.h"
#include "panel_object.h"
#include "speed_dial_grid.h"

class MovarinDialerHome final : public PanelObject<MovarinDialerHome, IMovarinDialerHome> {
public:
    static constexpr const CLSID& kClassId = CLSID_MovarinDialerHome;
    static constexpr DWORD kIdlePeriod = 2000;
    static constexpr DWORD kHoldPeriod = 50;
    static constexpr DWORD kPicturePeriod = 100;

    MovarinDialerHome();

    // IHomePlugin.
    STDMETHODIMP SetSite(IUnknown* site) override;
    STDMETHODIMP GetHeight(int* height) override;

    // IMovarinDialerHome.
    STDMETHODIMP DoDetails(LONG mainWindow, LONG type, LONG result) override;
    STDMETHODIMP GetTimerPeriod(LONG lParam, LONG* nextInterval) override;
    STDMETHODIMP SetDesktopWindow(LONG window) override;
    STDMETHODIMP DestroyWindow() override;
    STDMETHODIMP OnMouseClick(LONG x, LONG y, LONG action, LONG* result) override;

    // The model, for whoever creates the object in its own process (tests, benchmarks).
    SpeedDialGrid& Grid() { return grid_; }

private:
    void OnStreamLoaded() override { FirstUse(); }

    // Arms the timer at the first paint (or stream load) and loads the grid; once.
    void FirstUse();
    HRESULT OnHostKey(UINT key) override;
    void OnHostAction() override;
    void PaintPanel(HDC dc, BOOL selected, const RECT& rect) override;
    void OnHostTimer() override;
    bool AnswersAtOnce(const HomePluginEvent& event) override;
    // The rows' height for the window, or the default height when they have none.
    int PanelHeight();
    // A row asked for the fast timer (a press, a page scroll).
    void TakeFastTimerRequest();
    RECT WindowRect() const { return RECT{0, 0, WindowWidth(), WindowHeight()}; }

    SpeedDialGrid grid_;
    // The height last given to the host (GetHeight), -1 before it asked.
    int givenHeight_ = -1;
    // The decoded pictures counted at the last timer tick.
    unsigned pictureArrivals_ = 0;
};
