#pragma once
// The framework's window: an object attached to one window, whose messages go through the
// object's message map (message_map.h) before the window's default procedure.
#include <windows.h>

#include "message_map.h"

class CWnd {
public:
    CWnd() = default;
    // A window still attached gets its own procedure back.
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Attaches this object to an existing window and routes its messages through the map;
    // messages the map leaves go on to the window's previous procedure.
    BOOL SubclassWindow(HWND window);
    // Detaches from the window and gives it back its previous procedure.
    HWND UnsubclassWindow();
    BOOL DestroyWindow();

    // The object attached to a window, or null.
    static CWnd* FromHandlePermanent(HWND window);
    HWND GetSafeHwnd() const { return m_hWnd; }

    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageW(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::PostMessageW(m_hWnd, message, wParam, lParam);
    }
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse) { return ::SetTimer(m_hWnd, id, elapse, nullptr); }
    BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

    // Called by a modal loop with each message before it is dispatched; TRUE keeps the
    // message from going on.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Every message of the window: the message map first, then DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The window's procedure before this object: the subclassed procedure, or the system's.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // WM_COMMAND: the map's command entries; FALSE when none took it.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // WM_NOTIFY: the map's notify entries; FALSE when none took it.
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // After the window's last message; the object is already detached.
    virtual void PostNcDestroy() {}

    HWND m_hWnd = nullptr;

protected:
    // The message map: the class's own entries, then its base class's.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    static const fw::MessageMap* GetThisMessageMap();
    virtual const fw::MessageMap* GetMessageMap() const { return GetThisMessageMap(); }

private:
    static LRESULT CALLBACK StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Attach(HWND window);
    void Detach();

    WNDPROC superProc_ = nullptr;  // the subclassed window's own procedure
};
