/*
 * Implements the launcher panel's COM object by passing host events to a PanelView that it owns.
 * Keys, clicks, details and painting all go to `view_`, with painting wrapped in the host's colors
 * and font. The timer runs the view's animation and refresh, repaints when either changed or the
 * window moved, and rearms itself with GetTimerPeriod's period. That period is short while the
 * view animates. The timer is first armed once, on stream load or first paint.
 */
#include "launcher_home.h"

#include "caught_failure.h"
#include "item_store.h"

MovarinLauncherHome::MovarinLauncherHome() : MovarinLauncherHome(MakeLauncherView()) {}

MovarinLauncherHome::MovarinLauncherHome(std::unique_ptr<PanelView> view)
    : PanelObject(L"Launcher", kIdlePeriod), view_(std::move(view)) {}

STDMETHODIMP MovarinLauncherHome::GetHeight(int* height) {
    if (!height) return E_POINTER;
    try {
        *height = view_->HeightForWidth(WindowWidth());
        // A view that reports a height of 0 gets the DPI-scaled default height instead.
        if (*height == 0) *height = DpiScaledDefaultHeight();
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

void MovarinLauncherHome::OnHostAction() {
    view_->ClickFeedback(0);
    view_->ActivateSelection();
}

// The rows' cached pictures hold what lay behind them at the old place.
void MovarinLauncherHome::OnHostPaintMoved(HDC dc, BOOL selected, const RECT& rect) {
    view_->DropRowBitmaps();
    PaintPanel(dc, selected, rect);
}

HRESULT MovarinLauncherHome::OnHostKey(UINT key) {
    HRESULT result = S_OK;
    switch (key) {
    case VK_RIGHT:
        // Left and right move the selection without changing rows, and their result is dropped. Up
        // and down return the view's HRESULT to the host.
        view_->SelectNext(FALSE);
        break;
    case VK_LEFT:
        view_->SelectPrevious(FALSE);
        break;
    case VK_DOWN:
        result = view_->SelectNext(TRUE);
        break;
    case VK_UP:
        result = view_->SelectPrevious(TRUE);
        break;
    default:
        break;
    }
    // The panel repaints after any key, including keys it ignores.
    PaintAfterKey();
    return result;
}

void MovarinLauncherHome::OnFirstPaint() {
    // `loaded_` makes the timer start only once, whichever of stream load and first paint comes
    // first.
    if (loaded_) return;
    loaded_ = TRUE;
    ArmTimer(period_);
}

void MovarinLauncherHome::PaintPanel(HDC dc, BOOL selected, const RECT& rect) {
    if (!dc) return;
    OnFirstPaint();
    TakePaintColors(selected);

    COLORREF oldText = 0, oldBack = 0;
    int oldMode = 0;
    if (site_) {
        oldText = SetTextColor(dc, textColor_);
        oldBack = SetBkColor(dc, highlightColor_);
    }
    HFONT font = StyleFont();
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
    oldMode = SetBkMode(dc, TRANSPARENT);

    view_->SetHighlightColor(highlightColor_);
    view_->Paint(dc, rect.left, rect.top, rect.right, rect.bottom, selected, desktopWindow_);

    if (site_) {
        SetTextColor(dc, oldText);
        SetBkColor(dc, oldBack);
        SetBkMode(dc, oldMode);
    }
    if (oldFont) SelectObject(dc, oldFont);
}

void MovarinLauncherHome::OnHostTimer() {
    bool changed = DesktopWindowMoved();
    // The height is measured before the view steps, so Repaint is told when the panel must change
    // size.
    const int heightBefore = view_->HeightForWidth(WindowWidth());
    if (view_->AnimationStep()) changed = true;
    if (view_->Refresh()) changed = true;
    if (changed) {
        const int heightAfter = view_->HeightForWidth(WindowWidth());
        Repaint(heightAfter != heightBefore);
    }
    LONG period = kIdlePeriod;
    // A failed period query falls back to the idle period.
    if (FAILED(GetTimerPeriod(0, &period))) period = kIdlePeriod;
    ArmTimer(static_cast<DWORD>(period));
}

STDMETHODIMP MovarinLauncherHome::GetTimerPeriod(LONG, LONG* nextInterval) {
    if (!nextInterval) return E_POINTER;
    *nextInterval = view_->IsAnimating() ? kAnimationPeriod : kIdlePeriod;
    return S_OK;
}

STDMETHODIMP MovarinLauncherHome::OnMouseClick(LONG x, LONG y, LONG action, LONG* result) {
    if (result) *result = 0;
    try {
        // `action` carries the window message of the touch.
        view_->OnMouse(x, y, static_cast<UINT>(action));
        Repaint(FALSE);
        return S_OK;
    } catch (...) {
        return comkit::ReportError(kClassId, __uuidof(IMovarinLauncherHome),
                                   L"The touch could not be handled.", E_FAIL);
    }
}

STDMETHODIMP MovarinLauncherHome::DoDetails(LONG, LONG type, LONG) {
    try {
        return view_->RunDetails(type);
    } catch (...) {
        return ReportCaughtFailure(kClassId, __uuidof(IMovarinLauncherHome),
                                   L"The dialog could not be opened");
    }
}
