#pragma once
// What the launcher's panel object asks of its view. The view proper (LauncherView) owns the
// item store, the rows, the selection and the touch state; the panel object only turns host
// events into these calls. Every call arrives on the host's thread.
#include <windows.h>

#include <memory>

class PanelView {
public:
    virtual ~PanelView() = default;

    // Height of the rows for a panel `width` pixels wide; 0 when the view has no answer.
    virtual int HeightForWidth(int width) = 0;

    // Right/Left (byRow FALSE) and Down/Up (byRow TRUE). 1 when the selection could not move
    // that way (Down on the last row, Up on the first), else 0.
    virtual int SelectNext(BOOL byRow) = 0;
    virtual int SelectPrevious(BOOL byRow) = 0;

    // Touch feedback: 0 first touch, 1 second touch (tap again); other values do nothing.
    virtual void ClickFeedback(int touch) = 0;
    // Activates the selected item, or starts the details opener when the view is empty.
    virtual void ActivateSelection() = 0;

    // The selection background of the next paint.
    virtual void SetHighlightColor(COLORREF color) = 0;
    // Paints the rows into `dc`. With a desktop window (Today item) the view draws through a
    // back buffer over the Today screen's watermark.
    virtual void Paint(HDC dc, int left, int top, int right, int bottom, BOOL selected,
                       HWND desktopWindow) = 0;
    // Every row drops its cached picture; used after the host window moved.
    virtual void DropRowBitmaps() = 0;

    // Touch input: 512 move, 513 button down, 514 button up (also 515 pick nearest, 256 key).
    virtual void OnMouse(int x, int y, UINT message) = 0;
    // One momentum step of the timer cycle; non-zero when anything moved or still animates.
    virtual BOOL AnimationStep() = 0;
    // Indicators and reload of the timer cycle; non-zero when anything changed.
    virtual BOOL Refresh() = 0;
    // Non-zero while a row or the touch animates: the panel's timer then runs at 10 ms.
    virtual BOOL IsAnimating() = 0;

    // The dialogs of a details mode (0 details, 1000 about, 1001 first-run list), modal on the
    // caller's thread; gone when this returns.
    virtual HRESULT RunDetails(LONG type) = 0;
};

// The launcher's view for a new panel object.
std::unique_ptr<PanelView> MakeLauncherView();
