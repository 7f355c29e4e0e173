#include "dialer_home.h"

#include "cell_pictures.h"

MovarinDialerHome::MovarinDialerHome() : PanelObject(L"Dialer", kIdlePeriod) {}

STDMETHODIMP MovarinDialerHome::SetSite(IUnknown* site) {
    const HRESULT result = PanelObject::SetSite(site);
    // Kept when the host lets go: a dialog of the home screen may still be open.
    if (site_) grid_.RaiseWithoutWaiting();
    return result;
}

int MovarinDialerHome::PanelHeight() {
    const int height = grid_.TotalHeight(WindowRect());
    return height == 0 || height == 1 ? DpiScaledDefaultHeight() : height;
}

STDMETHODIMP MovarinDialerHome::GetHeight(int* height) {
    if (!height) return E_POINTER;
    try {
        *height = PanelHeight();
        givenHeight_ = *height;
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

void MovarinDialerHome::OnHostAction() {
    SpeedDialGrid::DialogScope action(grid_);
    grid_.ActivateCurrent();
}

// A row asking for the fast timer (a press, a page scroll) brings it even after a timer tick.
bool MovarinDialerHome::AnswersAtOnce(const HomePluginEvent& event) {
    const bool animating = grid_.TakeFastTimerRequest();
    return animating || event.code != kHomeEventTimer;
}

HRESULT MovarinDialerHome::OnHostKey(UINT key) {
    HRESULT result = S_OK;
    switch (key) {
    case VK_RIGHT:
        grid_.MoveForward(false);
        break;
    case VK_LEFT:
        grid_.MoveBack(false);
        break;
    case VK_DOWN:
        result = grid_.MoveForward(true) ? S_FALSE : S_OK;
        break;
    case VK_UP:
        result = grid_.MoveBack(true) ? S_FALSE : S_OK;
        break;
    default:
        break;
    }
    PaintAfterKey();
    return result;
}

void MovarinDialerHome::FirstUse() {
    if (loaded_) return;
    loaded_ = TRUE;
    ArmTimer(period_);
    grid_.Load();
}

void MovarinDialerHome::PaintPanel(HDC dc, BOOL selected, const RECT& rect) {
    if (!dc) return;
    FirstUse();
    TakePaintColors(selected);
    if (selected && grid_.EntryCount() == 0) {
        raii::UniqueBrush fill(CreateSolidBrush(highlightColor_));
        FillRect(dc, &rect, fill.get());
    }

    COLORREF oldText = 0, oldBack = 0;
    if (site_) {
        oldText = SetTextColor(dc, textColor_);
        oldBack = SetBkColor(dc, highlightColor_);
    }
    const int oldMode = SetBkMode(dc, TRANSPARENT);

    grid_.SetHighlightColour(highlightColor_);
    grid_.Paint(dc, rect.left, rect.top, rect.right, rect.bottom, selected != FALSE,
                desktopWindow_);

    if (site_) {
        SetTextColor(dc, oldText);
        SetBkColor(dc, oldBack);
        SetBkMode(dc, oldMode);
    }
}

void MovarinDialerHome::OnHostTimer() {
    bool changed = DesktopWindowMoved();
    const int heightBefore = PanelHeight();
    const bool holdWatched = grid_.AdvanceRows() == 0;
    if (grid_.ReloadIfChanged()) changed = true;
    // A picture a cell waited for has arrived: the cell shows it instead of its name. Asked
    // before the count, a decode that ends in between is seen at the next (short) tick.
    const bool decoding = cell_pictures::Busy();
    const unsigned arrivals = cell_pictures::Arrivals();
    if (arrivals != pictureArrivals_) {
        pictureArrivals_ = arrivals;
        changed = true;
    }
    // The host lays the panel out at the height it was last given, which may have been asked
    // before the list was loaded or before a dialog of this process changed the rows: an
    // erasing repaint makes it ask again.
    const int height = PanelHeight();
    const bool stale = givenHeight_ >= 0 && height != givenHeight_;
    if (changed || stale) Repaint(stale || height != heightBefore);
    LONG period = kIdlePeriod;
    if (FAILED(GetTimerPeriod(0, &period))) period = kIdlePeriod;
    if (decoding && period == LONG(kIdlePeriod)) period = kPicturePeriod;
    if (holdWatched) period = kHoldPeriod;
    ArmTimer(static_cast<DWORD>(period));
}

void MovarinDialerHome::TakeFastTimerRequest() {
    if (grid_.TakeFastTimerRequest()) ArmTimer(kAnimationPeriod);
}

STDMETHODIMP MovarinDialerHome::GetTimerPeriod(LONG, LONG* nextInterval) {
    if (!nextInterval) return E_POINTER;
    *nextInterval = grid_.IsAnimating()    ? kAnimationPeriod
                    : cell_pictures::Busy() ? kPicturePeriod
                                            : kIdlePeriod;
    return S_OK;
}

STDMETHODIMP MovarinDialerHome::SetDesktopWindow(LONG window) {
    desktopWindow_ = static_cast<HWND>(LongToHandle(window));
    grid_.SetOwnWindow(desktopWindow_);
    if (desktopWindow_) grid_.RaiseWithoutWaiting();
    return S_OK;
}

STDMETHODIMP MovarinDialerHome::DestroyWindow() {
    desktopWindow_ = nullptr;
    grid_.SetOwnWindow(nullptr);
    return S_OK;
}

STDMETHODIMP MovarinDialerHome::OnMouseClick(LONG x, LONG y, LONG action, LONG* result) {
    if (result) *result = 0;
    try {
        grid_.OnInput(x, y, static_cast<UINT>(action), result);
        TakeFastTimerRequest();
        if (action != WM_MOUSEMOVE) Repaint(FALSE);
        return S_OK;
    } catch (...) {
        return comkit::ReportError(kClassId, __uuidof(IMovarinDialerHome),
                                   L"The touch could not be handled.", E_FAIL);
    }
}
