#pragma once
// The child window of a panel's Today item: the Today screen creates it through the library's
// export by ordinal 240 and then talks to it with its custom-item messages. The window plays
// the host for the panel object: each panel's item derives from it and answers the messages
// in OnMessage; this base registers and creates the window, routes its messages, tracks the
// Today screen's width and asks it for colours. One item per library instance; everything runs
// on the Today screen's thread.
#include <windows.h>

#include <optional>

#include "homeplugin/home_plugin.h"
#include "owners/raii.h"
#include "today/today_screen.h"

struct TodayItemWindowClass {
    const wchar_t* className;
    const wchar_t* windowName;
    DWORD style;
    UINT firstTimerMs;  // timer kPanelTimerId is started with this period
};

class TodayItemWindow {
public:
    virtual ~TodayItemWindow() = default;
    TodayItemWindow(const TodayItemWindow&) = delete;
    TodayItemWindow& operator=(const TodayItemWindow&) = delete;

    // Registers the class (a failure, such as the class existing already, is ignored),
    // forgets the parent width, creates the window 240 pixels wide and 0 high as a child of
    // `parent`, clears the focus flag, shows and updates it and starts its timer. Null when it
    // cannot be created.
    HWND Create(HINSTANCE instance, HWND parent, const TodayItemWindowClass& windowClass);
    HWND window() const { return window_; }

protected:
    TodayItemWindow() = default;

    // Every message of the window once it exists; exceptions are the caller's to catch.
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // The answer when OnMessage throws.
    virtual LRESULT OnMessageFailed(UINT message, WPARAM wParam, LPARAM lParam);
    // The panel object the item holds now, or null; the window keeps it alive while a message
    // is handled.
    virtual IUnknown* HostedObject() const = 0;

    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) {
        return DefWindowProcW(window_, message, wParam, lParam);
    }
    void RestartTimer(UINT periodMs);
    // When the Today screen's client width changed since the last call, stores it and, when a
    // width had been stored before and this window's width differs, widens or narrows the
    // window to it in place, without repaint.
    void FollowParentWidth();
    // TODAYM_GETCOLOR of the parent for a TODAYCOLOR_ id.
    COLORREF TodayColor(DWORD colorId) const;
    // The window's own area, from (0, 0) at its current size.
    RECT OwnRect() const;
    // TODAYM_TOOKSELECTION to the Today screen, which hears of a tap before the panel sees it.
    void TellTodayScreenOfTap() const {
        PostMessageW(GetParent(window_), TODAYM_TOOKSELECTION, reinterpret_cast<WPARAM>(window_),
                     0);
    }
    // 0 and the event's result, or a failure when `object` has no IHomePlugin.
    static HRESULT SendEvent(IUnknown* object, HomePluginEvent event);
    // Creates the panel object of the class registered under `progId`. The classes are
    // registered "Free": the first call joins this thread to the multithreaded apartment, once
    // for the window's life (a retry adds no second start), and the start is undone after the
    // window is gone and its last message has let go of the object. A thread already in a
    // single-threaded apartment (RPC_E_CHANGED_MODE) creates the object there, with nothing to
    // undo. Any other failure to start COM is the answer, and the next call tries again.
    HRESULT CreatePanelObject(const wchar_t* progId, REFIID iid, DWORD context, void** out);

    HWND window_ = nullptr;
    BOOL focus_ = FALSE;
    int parentWidth_ = 0;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    std::optional<raii::ComInit> com_;
    int messageDepth_ = 0;   // messages of the window being handled, nested ones counted
    bool windowGone_ = false;  // WM_NCDESTROY came: end the COM start once the messages return
};

// The font of an item's own line (its status, or why its panel is not there): the system
// font's face `height` pixels high, in normal weight and its own proportions, so that the line
// is as many times wider as it is higher at every density; in a face that scales
// (CreateScalableFont). The caller owns the font.
HFONT CreateTodayLineFont(HDC dc, LONG height);

// The Today screen asks each item library for an options dialog by ordinal 241; the panels
// have none.
INT_PTR CALLBACK TodayItemNoOptions(HWND, UINT, WPARAM, LPARAM);
