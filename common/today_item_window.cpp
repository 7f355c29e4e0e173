#include "today_item_window.h"

#include "panel_object.h"
#include "owners/raii.h"
#include "screen/scalable_font.h"

HWND TodayItemWindow::Create(HINSTANCE instance, HWND parent, const TodayItemWindowClass& windowClass) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &TodayItemWindow::WindowProc;
    wc.hInstance = instance;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = windowClass.className;
    RegisterClassW(&wc);

    // A new window's parent may be another screen: its width is learnt afresh.
    parentWidth_ = 0;
    HWND created = CreateWindowExW(0, windowClass.className, windowClass.windowName, windowClass.style, CW_USEDEFAULT,
                                   CW_USEDEFAULT, 240, 0, parent, nullptr, instance, this);
    if (!created) return nullptr;
    window_ = created;
    focus_ = FALSE;
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    SetTimer(window_, kPanelTimerId, windowClass.firstTimerMs, nullptr);
    return window_;
}

LRESULT TodayItemWindow::OnMessageFailed(UINT message, WPARAM wParam, LPARAM lParam) {
    return Default(message, wParam, lParam);
}

void TodayItemWindow::RestartTimer(UINT periodMs) {
    KillTimer(window_, kPanelTimerId);
    SetTimer(window_, kPanelTimerId, periodMs, nullptr);
}

void TodayItemWindow::FollowParentWidth() {
    HWND parent = GetParent(window_);
    RECT client{};
    if (!parent || !GetClientRect(parent, &client)) return;
    const int width = client.right - client.left;
    if (width == parentWidth_) return;
    const bool hadWidth = parentWidth_ != 0;
    parentWidth_ = width;
    RECT own{};
    if (!hadWidth || !GetWindowRect(window_, &own) || own.right - own.left == width) return;
    POINT topLeft{own.left, own.top};
    ScreenToClient(parent, &topLeft);
    MoveWindow(window_, topLeft.x, topLeft.y, width, own.bottom - own.top, FALSE);
}

COLORREF TodayItemWindow::TodayColor(DWORD colorId) const {
    return static_cast<COLORREF>(
        SendMessageW(GetParent(window_), TODAYM_GETCOLOR, static_cast<WPARAM>(colorId), 0));
}

RECT TodayItemWindow::OwnRect() const {
    RECT windowRect{};
    GetWindowRect(window_, &windowRect);
    return RECT{0, 0, windowRect.right - windowRect.left, windowRect.bottom - windowRect.top};
}

HRESULT TodayItemWindow::SendEvent(IUnknown* object, HomePluginEvent event) {
    if (!object) return E_POINTER;
    raii::ComPtr<IHomePlugin> plugin;
    const HRESULT hr = object->QueryInterface(__uuidof(IHomePlugin), plugin.put_void());
    if (FAILED(hr)) return hr;
    return plugin->OnEvent(&event);
}

LRESULT CALLBACK TodayItemWindow::WindowProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* self = static_cast<TodayItemWindow*>(create->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->window_ = window;
    }
    auto* self = reinterpret_cast<TodayItemWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self || message == WM_NCCREATE) return DefWindowProcW(window, message, wParam, lParam);
    LRESULT result = 0;
    ++self->messageDepth_;
    {
        // A call into the object may run a dialog, during which the Today screen can reload
        // its items and so destroy this window, which releases the object: the object stays
        // until the call returns.
        raii::ComPtr<IUnknown> held(self->HostedObject());
        result = self->Dispatch(message, wParam, lParam);
        if (message == WM_NCDESTROY) self->windowGone_ = true;
    }
    // The apartment is left only when no message of the window holds the object any more.
    if (--self->messageDepth_ == 0 && self->windowGone_) {
        self->windowGone_ = false;
        self->com_.reset();
    }
    return result;
}

LRESULT TodayItemWindow::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        return OnMessage(message, wParam, lParam);
    } catch (...) {
        try {
            return OnMessageFailed(message, wParam, lParam);
        } catch (...) {
            // Even the failure's own handling failed: the message is answered as by a window
            // that does not handle it, and the Today screen goes on.
            return 0;
        }
    }
}

HRESULT TodayItemWindow::CreatePanelObject(const wchar_t* progId, REFIID iid, DWORD context,
                                           void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!com_) com_.emplace(COINIT_MULTITHREADED);
    const HRESULT joined = com_->result();
    if (FAILED(joined) && joined != RPC_E_CHANGED_MODE) {
        com_.reset();
        return joined;
    }
    CLSID clsid{};
    HRESULT hr = CLSIDFromProgID(progId, &clsid);
    if (SUCCEEDED(hr)) hr = CoCreateInstance(clsid, nullptr, context, iid, out);
    if (SUCCEEDED(hr) && !*out) hr = E_FAIL;
    return hr;
}

INT_PTR CALLBACK TodayItemNoOptions(HWND, UINT, WPARAM, LPARAM) { return 0; }

HFONT CreateTodayLineFont(HDC dc, LONG height) {
    LOGFONTW description{};
    GetObjectW(GetStockObject(SYSTEM_FONT), sizeof(description), &description);
    description.lfWeight = FW_NORMAL;
    description.lfHeight = height;
    // The stock font's width is its own size's; the face's own proportions go with the height.
    description.lfWidth = 0;
    return CreateScalableFont(dc, description);
}
