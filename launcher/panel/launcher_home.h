#pragma once
// MovarinLauncherHome: the launcher panel's COM object. The shared panel plumbing comes from
// PanelObject; this class turns host events into calls on its view, runs the refresh timer
// (10 ms after every host event other than the timer, then the period GetTimerPeriod gives),
// paints through the view and opens the launcher's dialogs.
#include <windows.h>

#include <memory>

#include "panel_object.h"
#include "panel_view.h"
#include "tilegrid_idl.h"

class MovarinLauncherHome final
    : public PanelObject<MovarinLauncherHome, IMovarinLauncherHome> {
public:
    static constexpr const CLSID& kClassId = CLSID_MovarinLauncherHome;
    static constexpr DWORD kIdlePeriod = 2000;

    // The class factory's constructor: the launcher's own view.
    MovarinLauncherHome();
    explicit MovarinLauncherHome(std::unique_ptr<PanelView> view);

    // IHomePlugin.
    STDMETHODIMP GetHeight(int* height) override;

    // IMovarinLauncherHome.
    STDMETHODIMP DoDetails(LONG mainWindow, LONG type, LONG result) override;
    STDMETHODIMP GetTimerPeriod(LONG lParam, LONG* nextInterval) override;
    STDMETHODIMP OnMouseClick(LONG x, LONG y, LONG action, LONG* result) override;

private:
    void OnStreamLoaded() override { OnFirstPaint(); }

    HRESULT OnHostKey(UINT key) override;
    void OnHostAction() override;
    void PaintPanel(HDC dc, BOOL selected, const RECT& rect) override;
    void OnHostPaintMoved(HDC dc, BOOL selected, const RECT& rect) override;
    void OnHostTimer() override;
    void OnFirstPaint();

    std::unique_ptr<PanelView> view_;
};
