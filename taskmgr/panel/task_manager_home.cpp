#include "task_manager_home.h"

#include <new>

#include "caught_failure.h"
#include "dialog_guard.h"
#include "task_about_dialog.h"
#include "task_options_dialog.h"

namespace {

// The failure being handled, left as the object's error information with `what`: its caller
// learns it as E_OUTOFMEMORY when memory ran out, else E_FAIL.
HRESULT ReportHandledFailure(const wchar_t* what) {
    const CLSID& clsid = MovarinTaskManagerHome::kClassId;
    const IID& iid = __uuidof(IMovarinTaskManagerHome2);
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return comkit::ReportError(clsid, iid, what, E_OUTOFMEMORY);
    } catch (...) {
        return comkit::ReportError(clsid, iid, what, E_FAIL);
    }
}

}  // namespace

MovarinTaskManagerHome::MovarinTaskManagerHome() : MovarinTaskManagerHome(MakeTaskManagerModel()) {}

MovarinTaskManagerHome::MovarinTaskManagerHome(std::unique_ptr<TaskPanelModel> model)
    : PanelObject(L"TaskManager", kFirstPeriod), model_(std::move(model)) {
    // The Today item owns timer 100 of its window and drives the panel from it.
    armsDesktopTimer_ = false;
}

STDMETHODIMP MovarinTaskManagerHome::GetHeight(int* height) {
    try {
        if (height) *height = model_->TotalHeight();
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT MovarinTaskManagerHome::OnHostKey(UINT key) {
    const HRESULT result = model_->KeyDown(key);
    Repaint(FALSE);
    return result;
}

void MovarinTaskManagerHome::OnHostAction() {
    model_->SelectedAction();
    Repaint(FALSE);
}

// The host comes back at once after a key, an action or a change of the focus, so that the
// next frame follows it without waiting for the idle period. Other paints leave the period
// alone: a paint that a refresh asked for would otherwise bring the next refresh in 10 ms,
// and that one the next paint. Nor does a focus change in the first period: the first count
// of the programs waits its 5000 ms.
bool MovarinTaskManagerHome::AnswersAtOnce(const HomePluginEvent& event) {
    switch (event.code) {
    case kHomeEventKey:
    case kHomeEventAction:
        return true;
    case kHomeEventPaint:
    case kHomeEventPaintMoved: {
        const bool focusChanged = (event.selected != FALSE) != paintedSelected_;
        paintedSelected_ = event.selected != FALSE;
        return focusChanged && ticked_;
    }
    default:
        return false;
    }
}

void MovarinTaskManagerHome::ActivatePlugin() {
    if (started_) return;
    started_ = TRUE;
    ArmTimer(kStartedPeriod);
    model_->LoadBatterySettings();
}

void MovarinTaskManagerHome::PaintPanel(HDC dc, BOOL selected, const RECT& rect) {
    ActivatePlugin();
    if (!dc) return;
    TakePaintColors(selected);
    COLORREF oldText = 0, oldBack = 0;
    if (site_) {
        oldText = SetTextColor(dc, textColor_);
        oldBack = SetBkColor(dc, highlightColor_);
    }
    raii::SelectObjectScope font(dc, StyleFont());
    const int oldMode = SetBkMode(dc, TRANSPARENT);

    model_->SetHighlightColor(highlightColor_);
    model_->LayoutPaint(dc, rect.left, rect.top, rect.right, rect.bottom, selected);

    SetBkMode(dc, oldMode);
    if (site_) {
        SetTextColor(dc, oldText);
        SetBkColor(dc, oldBack);
    }
}

void MovarinTaskManagerHome::OnHostTimer() {
    ticked_ = true;
    const bool moved = DesktopWindowMoved();
    const int heightBefore = model_->TotalHeight();
    const BOOL changed = model_->RefreshTasks();
    const BOOL animating = model_->AnimationStep();
    if (changed || moved || animating) Repaint(model_->TotalHeight() != heightBefore);
    // A walk of the programs that its refresh left off goes on at once.
    ArmTimer(animating || model_->RefreshUnfinished() ? kAnimationPeriod : kIdlePeriod);
}

STDMETHODIMP MovarinTaskManagerHome::GetTimerPeriod(LONG, LONG* nextInterval) {
    if (!nextInterval) return E_POINTER;
    *nextInterval = static_cast<LONG>(period_);
    return S_OK;
}

STDMETHODIMP MovarinTaskManagerHome::SetDesktopWindow(LONG window) {
    PanelObject::SetDesktopWindow(window);
    try {
        model_->SetAltTabWindow(desktopWindow_);
        model_->RegisterSwitchHotKey();
        return S_OK;
    } catch (...) {
        return ReportHandledFailure(L"The Alt+Tab key could not be registered.");
    }
}

STDMETHODIMP MovarinTaskManagerHome::DestroyWindow() {
    try {
        model_->UnregisterSwitchHotKey();
        return S_OK;
    } catch (...) {
        return ReportHandledFailure(L"The Alt+Tab key could not be unregistered.");
    }
}

STDMETHODIMP MovarinTaskManagerHome::OnMouseClick(LONG x, LONG y, LONG action, LONG* result) {
    if (result) *result = 0;
    try {
        const HRESULT used = model_->ClickDispatch(x, y, action);
        // A hot key changes nothing on the panel by itself.
        if (action != 2) Repaint(FALSE);
        return used;
    } catch (...) {
        return ReportHandledFailure(L"The touch could not be handled.");
    }
}

STDMETHODIMP MovarinTaskManagerHome::DoDetails(LONG, LONG type, LONG) {
    try {
        return RunDialog(type);
    } catch (...) {
        return ReportCaughtFailure(kClassId, __uuidof(IMovarinTaskManagerHome2),
                                   L"The dialog could not be opened");
    }
}

HRESULT MovarinTaskManagerHome::RunDialog(LONG type) {
    const GuardedDialog guarded =
        type == 1000 ? GuardedDialog::TaskManagerAbout : GuardedDialog::TaskManagerOptions;
    // A dialog opened by this request within the last five seconds comes to the front.
    GuardedDialogRequest request(settings_, guarded);
    if (request.BroughtForward()) return S_OK;
    if (type == 1000) {
        const std::wstring version = model_->VersionText();
        TaskAboutDialog about(nullptr, version.c_str());
        about.DoModal();
    } else {
        TaskOptionsDialog options(model_->Options());
        options.DoModal();
    }
    return S_OK;
}
