#pragma once
// The task manager's Today item: the window that creates MovarinTaskManagerHome by its ProgID
// on the first refresh query, hands it the window (which then carries the Alt+Tab hot key),
// turns the Today screen's messages into its events and drives it from timer 100. It paints
// through an off-screen bitmap over the Today screen's background; until the object exists
// it shows an error line instead.
#include <windows.h>

#include "procboard_idl.h"
#include "owners/raii.h"
#include "today_item_window.h"

class TaskTodayItemHost final : public TodayItemWindow {
public:
    // Ordinal 240's work: null for an item the Today screen passes disabled, or when the
    // window cannot be made.
    HWND Initialize(HINSTANCE instance, TODAYLISTITEM* item, HWND parent);

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    IUnknown* HostedObject() const override { return object_.get(); }

private:
    // Timer 100 restarted at 10 ms, so that the panel ticks at once.
    void Soon() { RestartTimer(10); }
    void SetFocusFlag(BOOL focus);
    void OnDestroy();
    void OnTimer();
    LRESULT OnRefreshQuery(TODAYLISTITEM* item);
    void OnPaint();
    HFONT StatusFont(HDC dc);
    void OnTap(UINT message, LPARAM lParam);
    bool OnHotKey(WPARAM id, LPARAM keys);
    bool OnNavigation(WPARAM key);
    void OnAction();
    void CreateObject();

    raii::ComPtr<IMovarinTaskManagerHome2> object_;
    raii::UniqueFont font_;  // the status line's, made on the first paint
};

// The library's one item. It is made on first use and goes only at library unload by
// FreeLibrary (ReleaseTaskTodayItem); at process exit it is left alone.
TaskTodayItemHost& TheTaskTodayItem();
// Releases the item and an object it still holds.
void ReleaseTaskTodayItem();
