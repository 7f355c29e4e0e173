#pragma once
// MovarinTaskManagerHome: the task manager panel's COM object. The shared panel plumbing comes
// from PanelObject; this class turns host events into calls on its model, runs the refresh
// timer (500 ms until the first start, 5000 ms after it, then 1000 ms, or 10 ms while a row
// animates), hands the Today item's window to the model for the Alt+Tab hot key and opens the
// options and about dialogs. It re-arms its timer at 10 ms after a key, an action or a paint
// that comes with a change of the focus, so that they animate at once; a walk of the programs
// that a refresh left off goes on 10 ms later too. Its timer goes to a home-screen site only:
// a Today item drives it from its own timer.
#include <windows.h>

#include <memory>

#include "panel_object.h"
#include "procboard_idl.h"
#include "task_panel_model.h"

class MovarinTaskManagerHome final
    : public PanelObject<MovarinTaskManagerHome, IMovarinTaskManagerHome2> {
public:
    static constexpr const CLSID& kClassId = CLSID_MovarinTaskManagerHome;
    static constexpr DWORD kFirstPeriod = 500;
    static constexpr DWORD kStartedPeriod = 5000;
    static constexpr DWORD kIdlePeriod = 1000;

    // The class factory's constructor: the task manager's own model.
    MovarinTaskManagerHome();
    explicit MovarinTaskManagerHome(std::unique_ptr<TaskPanelModel> model);

    // IHomePlugin.
    STDMETHODIMP GetHeight(int* height) override;

    // IMovarinTaskManagerHome2.
    STDMETHODIMP DoDetails(LONG mainWindow, LONG type, LONG result) override;
    STDMETHODIMP GetTimerPeriod(LONG lParam, LONG* nextInterval) override;
    STDMETHODIMP SetDesktopWindow(LONG window) override;
    STDMETHODIMP DestroyWindow() override;
    STDMETHODIMP OnMouseClick(LONG x, LONG y, LONG action, LONG* result) override;
    STDMETHODIMP CustomItemOptions(LONG, LONG, LONG, LONG, LONG*) override { return E_NOTIMPL; }

private:
    void OnStreamLoaded() override { ActivatePlugin(); }

    // The first start, by the first stream load or paint: period 5000, battery settings.
    void ActivatePlugin();
    HRESULT OnHostKey(UINT key) override;
    void OnHostAction() override;
    void PaintPanel(HDC dc, BOOL selected, const RECT& rect) override;
    void OnHostTimer() override;
    // Whether the event asks for the 10 ms period; keeps the focus of the last paint.
    bool AnswersAtOnce(const HomePluginEvent& event) override;
    HRESULT RunDialog(LONG type);

    BOOL started_ = FALSE;
    // The first timer event came: the first period, with the first count of the programs,
    // is over.
    bool ticked_ = false;
    // The selected flag of the last paint: a paint with the other one is a focus change.
    bool paintedSelected_ = false;
    std::unique_ptr<TaskPanelModel> model_;
};
