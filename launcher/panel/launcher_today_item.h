#pragma once
// The launcher's Today item: the window that creates MovarinLauncherHome by its ProgID on a
// refresh query, hands it the window, turns the Today screen's messages into its events and
// drives it from timer 100. Until the object exists it paints one line of text itself.
#include <windows.h>

#include "owners/raii.h"
#include "tilegrid_idl.h"
#include "today_item_window.h"

// Host states.
enum LauncherTodayState : int {
    kTodayNotStarted = 0,  // window created
    kTodayStarted = 1,     // the first timer ran
    kTodayObjectPresent = 2,
    kTodayCreating = 3,  // creating, or creation failed
    kTodayCreated = 4,
};

class LauncherTodayItem final : public TodayItemWindow {
public:
    // Ordinal 240's work: a new window in state 0 (not started, not moved), or null.
    HWND Initialize(HINSTANCE instance, HWND parent);

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    IUnknown* HostedObject() const override { return object_.get(); }
    LRESULT OnMessageFailed(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Kill timer 100, set it again at 10 ms, DefWindowProc: every message that the item does
    // not answer itself brings a timer event soon after.
    LRESULT Rearmed(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnTimer(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnRefreshQuery(TODAYLISTITEM* item);
    void OnPaint();
    void OnMouse(UINT message, LPARAM lParam);
    LRESULT OnNavigation(WPARAM key);
    void SetFocusFlag(BOOL focus);
    void OnDestroy();
    bool Ready() const { return state_ != kTodayNotStarted; }

    int state_ = kTodayNotStarted;
    raii::UniqueFont font_;
    BOOL moved_ = FALSE;
    raii::ComPtr<IMovarinLauncherHome> object_;
};

// The library's one item.
LauncherTodayItem& TheLauncherTodayItem();
