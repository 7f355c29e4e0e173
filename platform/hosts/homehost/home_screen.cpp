/*
 * Keeps one slot per plug-in, reached by handle minus one, with its height, rectangle,
 * selectability and timer state. Layout stacks the slots, and paint, key, tap and timer messages
 * become events for the slot concerned. Plug-ins call back through the site into InvalidatePlugin,
 * SetPluginTimer and GetColorByName, which find their slot by handle and refuse once EndEvents has
 * run.
 */
#include "home_screen.h"

#include "ce_calls/ce_window.h"
#include "host_window.h"
#include "home_colors.h"
#include "screen_background.h"

namespace {

constexpr int kDefaultPluginHeight = 32;

}  // namespace

HomeScreen::HomeScreen(SIZE size) : size_(size), site_(HomeSite::Create(this)) {}

// Close runs first so each plug-in gives up the site while it still forwards here; Detach then
// turns calls from plug-ins that keep the site into E_UNEXPECTED.
HomeScreen::~HomeScreen() {
    Close();
    site_->Detach();
    site_->Release();
}

bool HomeScreen::Create() {
    window_.reset(CreateHostWindow(kHomeScreenClass, L"Home", size_, WindowProc, this));
    return static_cast<bool>(window_);
}

void HomeScreen::AddPlugin(IHomePlugin* plugin, IXMLDOMNode* parameters, IXMLDOMNode* defaults) {
    // The slot exists before the first call, so that the plug-in may use the site from
    // inside SetSite and Initialize.
    Slot added;
    // Handles count from 1 in insertion order, so 0 is never a handle and Find maps handle 3 to
    // slots_[2]; the same number serves as the slot's timer id.
    added.handle = static_cast<HomePluginHandle>(slots_.size() + 1);
    added.plugin = plugin;
    added.height = kDefaultPluginHeight;
    slots_.push_back(std::move(added));
    const size_t index = slots_.size() - 1;
    plugin->SetSite(static_cast<HomePluginSite*>(site_));
    plugin->Initialize(slots_[index].handle, parameters, defaults);
    // Asked after Initialize, so the answer can depend on the parameters and defaults just given.
    slots_[index].height = QueryHeight(slots_[index]);
    BOOL selectable = FALSE;
    slots_[index].selectable = SUCCEEDED(plugin->GetSelectability(&selectable)) && selectable;
    Layout();
}

void HomeScreen::Show() {
    // The loop stops at the first selectable slot; with none, focus_ stays -1 and OnKey ignores
    // every key.
    for (size_t i = 0; i < slots_.size() && focus_ < 0; ++i)
        if (slots_[i].selectable) focus_ = static_cast<int>(i);
    ShowWindow(window_.get(), SW_SHOWNORMAL);
    UpdateWindow(window_.get());
    shown_ = true;
}

void HomeScreen::Close() {
    // Plug-ins may call the site while they let go of it; the slots stay until all are done.
    for (Slot& slot : slots_) {
        if (window_) KillTimer(window_.get(), slot.handle);
        if (slot.plugin) slot.plugin->SetSite(nullptr);
    }
    slots_.clear();
    focus_ = -1;
    // The original bitmap goes back into the memory DC before the back bitmap and DC are freed,
    // since a bitmap still selected into a DC cannot be deleted.
    if (backDc_ && backOldBitmap_) SelectObject(backDc_.get(), backOldBitmap_);
    backOldBitmap_ = nullptr;
    backBitmap_.reset();
    backDc_.reset();
    window_.reset();
}

HRESULT HomeScreen::InvalidatePlugin(HomePluginHandle plugin, BOOL erase) {
    Slot* slot = Find(plugin);
    if (!slot) return E_INVALIDARG;
    if (eventsEnded_) return E_UNEXPECTED;
    // With erase every plug-in is asked its height again; if that moves any rectangle the whole
    // window is repainted, otherwise only this plug-in's rectangle.
    if (erase) {
        for (Slot& s : slots_) s.height = QueryHeight(s);
        if (Layout()) {
            InvalidateRect(window_.get(), nullptr, FALSE);
            return S_OK;
        }
    }
    InvalidateRect(window_.get(), &slot->rect, FALSE);
    return S_OK;
}

HRESULT HomeScreen::SetPluginTimer(HomePluginHandle plugin, DWORD periodMs) {
    Slot* slot = Find(plugin);
    if (!slot || !window_) return E_INVALIDARG;
    if (eventsEnded_) return E_UNEXPECTED;
    KillTimer(window_.get(), plugin);
    // Only timers set before the first timer event count for Settled: arming 500 ms in Initialize
    // keeps startupTimer true until OnTimer, while re-arming from the timer event leaves it false.
    if (!slot->timerFired) slot->startupTimer = periodMs > 0;
    if (periodMs > 0 && !::SetTimer(window_.get(), plugin, periodMs, nullptr)) return E_FAIL;
    return S_OK;
}

bool HomeScreen::Settled() const {
    if (!shown_) return false;
    for (const Slot& slot : slots_)
        if (slot.startupTimer) return false;
    return true;
}

void HomeScreen::EndEvents() {
    // From here Send, InvalidatePlugin and SetPluginTimer refuse, and OnPaint only copies the back
    // buffer.
    eventsEnded_ = true;
    for (Slot& slot : slots_)
        if (window_) KillTimer(window_.get(), slot.handle);
}

HRESULT HomeScreen::GetColorByName(HomePluginHandle plugin, const wchar_t* name, COLORREF* color) {
    if (!Find(plugin)) return E_INVALIDARG;
    return FindHomeColor(name, color) ? S_OK : E_INVALIDARG;
}

LRESULT CALLBACK HomeScreen::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<HomeScreen*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages before WM_NCCREATE, those during creation before window_ is set, and those after
    // Close has reset window_ all go straight to the default procedure.
    if (!self || !self->window_) return DefWindowProcW(window, message, wParam, lParam);
    return self->OnMessage(message, wParam, lParam);
}

LRESULT HomeScreen::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: OnPaint(); return 0;
        case WM_ERASEBKGND: return 1;  // the back buffer covers every pixel
        case WM_KEYDOWN: OnKey(static_cast<UINT>(wParam)); return 0;
        case WM_LBUTTONDOWN: OnTap(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}); return 0;
        case WM_TIMER: OnTimer(wParam); return 0;
        case WM_MOVE:
            if (shown_) {
                // Only once shown: the next paint then sends the moved paint code.
                moved_ = true;
                InvalidateRect(window_.get(), nullptr, FALSE);
            }
            return 0;
        case WM_CLOSE: PostQuitMessage(0); return 0;  // the run ends; the window stays for the capture
    }
    return DefWindowProcW(window_.get(), message, wParam, lParam);
}

bool HomeScreen::EnsureBackBuffer() {
    if (backDc_) return true;
    raii::WindowDC screen(window_.get());
    backDc_.reset(CreateCompatibleDC(screen.get()));
    backBitmap_.reset(CreateCompatibleBitmap(screen.get(), size_.cx, size_.cy));
    if (!backDc_ || !backBitmap_) {
        backDc_.reset();
        backBitmap_.reset();
        return false;
    }
    backOldBitmap_ = SelectObject(backDc_.get(), backBitmap_.get());
    return true;
}

void HomeScreen::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_.get(), &ps);
    if (dc && eventsEnded_ && backDc_) {
        // The plug-ins are not asked again: the screen shows what they drew last.
        BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, backDc_.get(), ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
    } else if (dc && !eventsEnded_ && EnsureBackBuffer()) {
        HDC back = backDc_.get();
        const DWORD code = moved_ ? kHomeEventPaintMoved : kHomeEventPaint;
        moved_ = false;
        // Wallpaper for the strip below the last slot: heights 32 and 40 start it at y 72, and
        // with no slots it covers the whole screen.
        RECT below{0, slots_.empty() ? 0 : slots_.back().rect.bottom, size_.cx, size_.cy};
        RECT area{};
        if (IntersectRect(&area, &below, &ps.rcPaint)) PaintScreenBackground(back, area, area.top, size_.cy);
        for (size_t i = 0; i < slots_.size(); ++i) {
            Slot& slot = slots_[i];
            if (!IntersectRect(&area, &slot.rect, &ps.rcPaint)) continue;
            // The whole slot gets wallpaper, not just its invalid part, before the plug-in draws
            // over it.
            PaintScreenBackground(back, slot.rect, slot.rect.top, size_.cy);
            raii::SavedDC saved(back);
            IntersectClipRect(back, slot.rect.left, slot.rect.top, slot.rect.right, slot.rect.bottom);
            Send(slot, MakeHomePaintEvent(code, back, slot.rect, static_cast<int>(i) == focus_));
        }
        BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, back, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
    }
    EndPaint(window_.get(), &ps);
}

void HomeScreen::OnKey(UINT key) {
    if (focus_ < 0) return;
    // Return is not passed on as a key; the focused plug-in gets an action event instead.
    if (key == VK_RETURN) {
        SendSimple(slots_[focus_], kHomeEventAction);
        return;
    }
    const int from = focus_;
    const HRESULT hr = Send(slots_[from], MakeHomeKeyEvent(key, slots_[from].rect, TRUE));
    if (hr != S_FALSE || (key != VK_DOWN && key != VK_UP)) return;
    const int step = key == VK_DOWN ? 1 : -1;
    // Non-selectable slots are passed over: with the focus on 1, slot 2 not selectable and slot 3
    // selectable, Down moves to 3. Past either end the focus stays.
    for (int i = from + step; i >= 0 && i < static_cast<int>(slots_.size()); i += step) {
        if (slots_[i].selectable) {
            MoveFocus(i);
            return;
        }
    }
}

void HomeScreen::OnTap(POINT point) {
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (!PtInRect(&slots_[i].rect, point)) continue;
        if (!slots_[i].selectable) return;
        MoveFocus(static_cast<int>(i));
        SendSimple(slots_[i], kHomeEventAction);
        return;
    }
}

void HomeScreen::OnTimer(UINT_PTR id) {
    KillTimer(window_.get(), id);
    Slot* slot = Find(static_cast<HomePluginHandle>(id));
    if (!slot) return;
    // Set before the event is sent, so a timer armed from inside that event is not counted as a
    // startup timer.
    slot->timerFired = true;
    slot->startupTimer = false;
    SendSimple(*slot, kHomeEventTimer);
}

HomeScreen::Slot* HomeScreen::Find(HomePluginHandle handle) {
    if (handle == 0 || handle > slots_.size()) return nullptr;
    return &slots_[handle - 1];
}

HRESULT HomeScreen::Send(Slot& slot, HomePluginEvent event) {
    if (eventsEnded_) return E_UNEXPECTED;
    // The plug-in may release itself from inside; keep it alive for the call.
    raii::ComPtr<IHomePlugin> plugin = slot.plugin;
    return plugin ? plugin->OnEvent(&event) : E_UNEXPECTED;
}

HRESULT HomeScreen::SendSimple(Slot& slot, DWORD code, DWORD data) {
    // Compares handles because handle = index + 1; with no focus (-1) it compares with 0, which no
    // slot has.
    HomePluginEvent event = MakeHomePluginEvent(code, slot.rect, slot.handle == static_cast<HomePluginHandle>(focus_ + 1));
    event.data = data;
    return Send(slot, event);
}

int HomeScreen::QueryHeight(Slot& slot) {
    int height = 0;
    // Zero is a valid height that gives the slot no room; a failed call or a negative height gives
    // the default 32.
    if (FAILED(slot.plugin->GetHeight(&height)) || height < 0) height = kDefaultPluginHeight;
    return height;
}

bool HomeScreen::Layout() {
    bool changed = false;
    int top = 0;
    for (Slot& slot : slots_) {
        // Every slot spans the full width from the previous bottom: heights 32 and 40 give 0–32
        // and 32–72, and nothing holds the last bottom within the screen.
        RECT rect{0, top, size_.cx, top + slot.height};
        if (!EqualRect(&rect, &slot.rect)) changed = true;
        slot.rect = rect;
        top = rect.bottom;
    }
    return changed;
}

void HomeScreen::MoveFocus(int to) {
    // Both the old and the new focused slots are repainted so each plug-in draws its own focus
    // state.
    if (to == focus_) return;
    if (focus_ >= 0) InvalidateRect(window_.get(), &slots_[focus_].rect, FALSE);
    focus_ = to;
    InvalidateRect(window_.get(), &slots_[focus_].rect, FALSE);
}
