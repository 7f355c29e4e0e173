#pragma once
// The dialer's Today item: a window that, from its first timer on (500 ms after it is made),
// creates MovarinDialerHome by its ProgID, hands it the window and turns the Today screen's
// messages into its events; the object then drives timer 100 itself. Until the object exists
// the item is 32 pixels high and shows a loading line, or the creation error, which is tried
// again every 10 seconds. Messages the item passes on leave the timer alone.
#include <windows.h>

#include <string>

#include "callboard_idl.h"
#include "owners/raii.h"
#include "today_item_window.h"

class DialerTodayItem final : public TodayItemWindow {
public:
    // Ordinal 240's work: the window, or null.
    HWND Initialize(HINSTANCE instance, HWND parent);

    // The line painted while there is no object: the loading text, or the error text with
    // the creation's result.
    std::wstring StatusText() const;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    IUnknown* HostedObject() const override { return object_.get(); }

private:
    LRESULT OnTimer();
    LRESULT OnRefreshQuery(TODAYLISTITEM* item);
    void OnPaint();
    // The stylus or the Enter key on the object: `x`, `y` and the message go to OnMouseClick.
    void Touch(UINT message, int x, int y, bool invalidate);
    LRESULT OnNavigation(UINT message, WPARAM key, LPARAM lParam);
    void SetFocusFlag(BOOL focus);
    void CreateObject();

    HRESULT creationError_ = S_OK;
    raii::ComPtr<IMovarinDialerHome> object_;
};

// The library's one item; its object is released at library unload if still held.
DialerTodayItem& TheDialerTodayItem();
