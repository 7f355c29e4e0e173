/*
 * Ties a window to its CWnd object through a window property and routes the window's messages
 * through the object's message maps. SubclassWindow stores the object pointer and puts
 * StaticWndProc in place of the window's procedure, keeping the old one. StaticWndProc finds the
 * object again by the property and runs WindowProc, which tries the map first and then
 * DefWindowProc, the saved procedure. After WM_NCDESTROY it detaches the object. WalkMaps searches
 * the tables from the most derived class to CWnd's and stops at the first entry that takes the
 * message.
 */
#include "wnd.h"

namespace {

constexpr wchar_t kObjectProperty[] = L"MovarinFrameworkObject";

// CWnd's own table holds only the end marker, and its null base ends every walk.
const fw::MessageMapEntry kNoEntries[] = {{0, 0, 0, 0, fw::Signature::End, nullptr}};

// Entries of every map from the most derived class to CWnd, in that order.
template <typename Visit>
bool WalkMaps(const fw::MessageMap* map, Visit visit) {
    for (; map; map = map->base ? map->base() : nullptr)
        for (const fw::MessageMapEntry* e = map->entries; e->signature != fw::Signature::End; ++e)
            if (visit(*e)) return true;
    return false;
}

}  // namespace

const fw::MessageMap* CWnd::GetThisMessageMap() {
    static const fw::MessageMap map = {nullptr, kNoEntries};
    return &map;
}

CWnd::~CWnd() { Detach(); }

CWnd* CWnd::FromHandlePermanent(HWND window) {
    // The property is the only link from a window to its object; a window that was never attached
    // answers null.
    return window ? static_cast<CWnd*>(GetPropW(window, kObjectProperty)) : nullptr;
}

void CWnd::Attach(HWND window) {
    m_hWnd = window;
    SetPropW(window, kObjectProperty, this);
}

void CWnd::Detach() {
    if (!m_hWnd) return;
    if (superProc_) {
        // The previous procedure goes back first. A message reaching StaticWndProc after the
        // property is gone would fall to DefWindowProcW and skip the window's own procedure.
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(superProc_));
        superProc_ = nullptr;
    }
    RemovePropW(m_hWnd, kObjectProperty);
    m_hWnd = nullptr;
}

BOOL CWnd::SubclassWindow(HWND window) {
    // This keeps one object per window and one window per object.
    if (m_hWnd || !window || FromHandlePermanent(window)) return FALSE;
    Attach(window);
    // The property is set before the procedure is swapped, so the first message through
    // StaticWndProc already finds the object.
    superProc_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::StaticWndProc)));
    return TRUE;
}

HWND CWnd::UnsubclassWindow() {
    HWND window = m_hWnd;
    Detach();
    return window;
}

BOOL CWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

LRESULT CALLBACK CWnd::StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = FromHandlePermanent(window);
    if (!wnd) return ::DefWindowProcW(window, message, wParam, lParam);

    LRESULT result = 0;
    // An exception must not unwind through the system's frames; a handler that lets one
    // escape ends that message with 0.
    try {
        result = wnd->WindowProc(message, wParam, lParam);
    } catch (...) {
        result = 0;
    }
    // The check skips an object that was detached or moved to another window while handling this
    // message. The object is not touched after PostNcDestroy, so an override may end its life.
    if (message == WM_NCDESTROY && wnd->m_hWnd == window) {
        wnd->Detach();
        wnd->PostNcDestroy();
    }
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (OnWndMsg(message, wParam, lParam, &result)) return result;
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (superProc_) return CallWindowProcW(superProc_, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_COMMAND) {
        // An unhandled command returns FALSE, so WindowProc passes it on to DefWindowProc.
        if (!OnCommand(wParam, lParam)) return FALSE;
        *result = 0;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        LRESULT notifyResult = 0;
        if (!OnNotify(wParam, lParam, &notifyResult)) return FALSE;
        *result = notifyResult;
        return TRUE;
    }
    return WalkMaps(GetMessageMap(), [&](const fw::MessageMapEntry& e) {
        if (e.signature != fw::Signature::Message || e.message != message) return false;
        *result = (this->*reinterpret_cast<fw::MessageHandler>(e.handler))(wParam, lParam);
        return true;
    });
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Menus, soft keys and clicked buttons send code 0; accelerators send 1 without a control.
    const bool isCommand = code == 0 || (code == 1 && lParam == 0);
    return WalkMaps(GetMessageMap(), [&](const fw::MessageMapEntry& e) {
        // Single-id entries store the same id as firstId and lastId, so this one range test serves
        // every kind of entry.
        if (e.message != WM_COMMAND || id < e.firstId || id > e.lastId) return false;
        switch (e.signature) {
        case fw::Signature::Command:
            if (!isCommand) return false;
            (this->*reinterpret_cast<fw::CommandHandler>(e.handler))();
            return true;
        case fw::Signature::CommandRange:
            if (!isCommand) return false;
            (this->*reinterpret_cast<fw::CommandRangeHandler>(e.handler))(id);
            return true;
        case fw::Signature::Control:
            if (code != e.code) return false;
            (this->*reinterpret_cast<fw::CommandHandler>(e.handler))();
            return true;
        default:
            return false;
        }
    }) ? TRUE : FALSE;
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    // A WM_NOTIFY without a header is left to DefWindowProc.
    if (!header) return FALSE;
    const UINT id = static_cast<UINT>(header->idFrom);
    return WalkMaps(GetMessageMap(), [&](const fw::MessageMapEntry& e) {
        // Notify entries hold their one control id in firstId. The handler writes the message's
        // result through `result`, which OnWndMsg starts at 0.
        if (e.signature != fw::Signature::Notify || e.code != header->code || id != e.firstId)
            return false;
        (this->*reinterpret_cast<fw::NotifyHandler>(e.handler))(header, result);
        return true;
    }) ? TRUE : FALSE;
}
