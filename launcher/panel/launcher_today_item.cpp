/*
 * Hosts the launcher panel inside a Today screen item window. One static LauncherTodayItem serves
 * each window the Today screen creates, and Initialize resets its state for each. Most messages
 * pass through Rearmed, so timer 100 fires 10 ms later. The first timer moves the state past "not
 * started", which makes Ready true. After that, a refresh query creates the panel object by its
 * ProgID and reports its height. Timer, paint, mouse and arrow-key messages become panel events.
 * Failed panel calls throw ComCallFailed, which ends the message's handling.
 */
#include "launcher_today_item.h"

#include <cmath>
#include <stdexcept>

#include "panel_object.h"

namespace {

constexpr TodayItemWindowClass kItemClass = {
    L"MovarinLauncherClass", L"MovarinLauncher",
    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 10000};
constexpr wchar_t kProgId[] = L"Tilegrid.MovarinLauncherHome";
// This is the timer period while no object exists, and the starting value before the object is
// asked for its own.
constexpr DWORD kSettledPeriod = 2000;

// A failed call on the panel object ends the message's handling (OnMessageFailed).
struct ComCallFailed : std::runtime_error {
    explicit ComCallFailed(HRESULT hr) : std::runtime_error("panel call failed"), hr(hr) {}
    HRESULT hr;
};
void Check(HRESULT hr) {
    if (FAILED(hr)) throw ComCallFailed(hr);
}

// Scales 96-dpi pixels to the screen, rounding to the nearest: at 144 dpi, 28 becomes (4032 + 48)
// / 96 = 42.
int ScaleX(HDC dc, int pixels) { return (GetDeviceCaps(dc, LOGPIXELSX) * pixels + 48) / 96; }

}  // namespace

LauncherTodayItem& TheLauncherTodayItem() {
    // Released at library unload, after the window is long gone.
    static LauncherTodayItem item;
    return item;
}

HWND LauncherTodayItem::Initialize(HINSTANCE instance, HWND parent) {
    // The Today screen calls again for every window it makes: each starts unstarted and
    // unmoved, whatever an earlier window left behind.
    state_ = kTodayNotStarted;
    moved_ = FALSE;
    return Create(instance, parent, kItemClass);
}

// When a panel call fails, the message still gets the default processing.
LRESULT LauncherTodayItem::OnMessageFailed(UINT message, WPARAM wParam, LPARAM lParam) {
    return Default(message, wParam, lParam);
}

LRESULT LauncherTodayItem::Rearmed(UINT message, WPARAM wParam, LPARAM lParam) {
    RestartTimer(10);
    return Default(message, wParam, lParam);
}

LRESULT LauncherTodayItem::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_MOVE:
        // The next paint then sends kHomeEventPaintMoved, so the panel drops its cached row
        // pictures.
        moved_ = TRUE;
        return Rearmed(message, wParam, lParam);
    case WM_SETFOCUS:
        SetFocusFlag(TRUE);
        return Rearmed(message, wParam, lParam);
    case WM_KILLFOCUS:
        SetFocusFlag(FALSE);
        return Rearmed(message, wParam, lParam);
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        // The background is not erased, because the panel paints its whole rectangle.
        return 0;
    case WM_TIMER:
        return OnTimer(message, wParam, lParam);
    case WM_LBUTTONDOWN:
        TellTodayScreenOfTap();
        OnMouse(message, lParam);
        return Rearmed(message, wParam, lParam);
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        OnMouse(message, lParam);
        return Rearmed(message, wParam, lParam);
    case WM_TODAYCUSTOM_QUERYREFRESHCACHE:
        return OnRefreshQuery(reinterpret_cast<TODAYLISTITEM*>(wParam));
    case WM_TODAYCUSTOM_RECEIVEDSELECTION:
        SetFocusFlag(TRUE);
        // Receiving the selection answers 1 and does not rearm the timer.
        return 1;
    case WM_TODAYCUSTOM_LOSTSELECTION:
        SetFocusFlag(FALSE);
        return Rearmed(message, wParam, lParam);
    case WM_TODAYCUSTOM_USERNAVIGATION:
        // VK_LEFT to VK_DOWN are the four arrow keys, and only those go to the panel.
        if (wParam >= VK_LEFT && wParam <= VK_DOWN) return OnNavigation(wParam);
        return Rearmed(message, wParam, lParam);
    case WM_TODAYCUSTOM_ACTION:
        if (object_ && Ready())
            SendEvent(object_.get(), MakeHomePluginEvent(kHomeEventAction, RECT{}, FALSE));
        return Rearmed(message, wParam, lParam);
    default:
        return Rearmed(message, wParam, lParam);
    }
}

void LauncherTodayItem::SetFocusFlag(BOOL focus) {
    // `focus_` changes only after the panel's call succeeds. When the call fails, the item keeps
    // its old focus.
    if (object_ && Ready()) Check(object_->UpdateFocus(focus));
    focus_ = focus;
}

void LauncherTodayItem::OnDestroy() {
    if (object_) {
        // The panel's window is destroyed before the object is released.
        object_->DestroyWindow();
        object_.reset();
    }
    font_.reset();
}

LRESULT LauncherTodayItem::OnTimer(UINT message, WPARAM wParam, LPARAM lParam) {
    // The first timer marks the item started, so from then on Ready is true.
    if (state_ == kTodayNotStarted) state_ = kTodayStarted;
    // The timer is killed first, so the SetTimer below replaces it rather than adding a second
    // one.
    KillTimer(window_, kPanelTimerId);
    FollowParentWidth();
    LONG period = kSettledPeriod;
    if (object_) {
        SendEvent(object_.get(), MakeHomePluginEvent(kHomeEventTimer, RECT{}, FALSE));
        Check(object_->GetTimerPeriod(0, &period));
    }
    SetTimer(window_, kPanelTimerId, static_cast<UINT>(period), nullptr);
    return Default(message, wParam, lParam);
}

LRESULT LauncherTodayItem::OnRefreshQuery(TODAYLISTITEM* item) {
    if (!item) return 0;
    // Each query retries creation while there is no object. A failure leaves the state at
    // kTodayCreating, which paints the error line.
    if (Ready()) {
        state_ = kTodayObjectPresent;
        if (!object_) {
            state_ = kTodayCreating;
            if (SUCCEEDED(CreatePanelObject(kProgId, __uuidof(IMovarinLauncherHome), CLSCTX_ALL,
                                            object_.put_void()))) {
                state_ = kTodayCreated;
                Check(object_->SetDesktopWindow(HandleToLong(window_)));
            } else {
                object_.reset();
            }
        }
    }
    if (object_ && Ready()) {
        // The first query comes with no height, and it must always get one back.
        const bool hadNoHeight = item->cyp == 0;
        int height = DpiScaledDefaultHeight();
        LONG refresh = 0;
        Check(object_->QueryRefresh(static_cast<LONG>(reinterpret_cast<INT_PTR>(item)), &refresh));
        bool heightChanged = false;
        raii::ComPtr<IHomePlugin> plugin;
        if (SUCCEEDED(object_.As(plugin))) {
            HomePluginEvent timer = MakeHomePluginEvent(kHomeEventTimer, RECT{}, FALSE);
            // A timer event runs before the height is read, so the reported height matches the
            // latest refresh.
            plugin->OnEvent(&timer);
            plugin->GetHeight(&height);
            heightChanged = static_cast<DWORD>(height) != item->cyp;
        }
        // Answering 1 with a new `cyp` makes the Today screen lay the item out again.
        if (hadNoHeight || refresh != 0 || heightChanged) {
            item->cyp = static_cast<DWORD>(height);
            return 1;
        }
        return 0;
    }
    // Before the panel is ready, the item claims 32 pixels once so that it is shown at all.
    if (item->cyp == 0) {
        item->cyp = 32;
        return 1;
    }
    return 0;
}

void LauncherTodayItem::OnPaint() {
    const RECT rect = OwnRect();
    const COLORREF text =
        TodayColor(focus_ ? TODAYCOLOR_HIGHLIGHTEDTEXT : TODAYCOLOR_TEXT);
    const COLORREF highlight = TodayColor(TODAYCOLOR_HIGHLIGHT);

    raii::ComPtr<IHomePlugin> plugin;
    // When the object lacks IHomePlugin, `plugin` stays empty and the item paints the text line.
    if (object_) object_.As(plugin);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    // EndPaint runs however the painting ends.
    struct PaintEnd {
        HWND window;
        PAINTSTRUCT* ps;
        // Locals are destroyed in reverse order: the text color is restored and the font
        // deselected before EndPaint.
        ~PaintEnd() { EndPaint(window, ps); }
    } paintEnd{window_, &ps};
    const COLORREF oldText = SetTextColor(dc, text);
    // An eighth of an inch at the screen's density, in a face that scales with it.
    if (!font_)
        font_.reset(CreateTodayLineFont(
            dc, -static_cast<LONG>(std::trunc(GetDeviceCaps(dc, LOGPIXELSY) * 0.125 + 0.5))));
    SetBkMode(dc, TRANSPARENT);
    raii::SelectObjectScope font(dc, font_.get());
    struct TextRestore {
        HDC dc;
        COLORREF color;
        ~TextRestore() { SetTextColor(dc, color); }
    } textRestore{dc, oldText};

    if (plugin && Ready()) {
        Check(object_->SetTodayColor(0, static_cast<LONG>(highlight)));
        const DWORD code = moved_ ? kHomeEventPaintMoved : kHomeEventPaint;
        // Only the first paint after a move is a moved paint.
        moved_ = FALSE;
        HomePluginEvent paint = MakeHomePaintEvent(code, dc, rect, focus_);
        plugin->OnEvent(&paint);
    } else {
        RECT textRect = rect;
        textRect.left += ScaleX(dc, 28);
        const wchar_t* line = state_ == kTodayCreating
                                  ? L"Error 1: please reinstall MovarinLauncher"
                                  : L"Movarin Launcher is loading ...";
        DrawTextW(dc, line, -1, &textRect, 0);
    }
}

void LauncherTodayItem::OnMouse(UINT message, LPARAM lParam) {
    if (!Ready() || !object_) return;
    focus_ = TRUE;
    LONG result = 0;
    // The coordinates are sign-extended from 16 bits, so points left of or above the window stay
    // negative.
    Check(object_->OnMouseClick(static_cast<SHORT>(LOWORD(lParam)),
                                static_cast<SHORT>(HIWORD(lParam)), static_cast<LONG>(message),
                                &result));
    // The window is invalidated without erasing, in keeping with the ignored WM_ERASEBKGND.
    InvalidateRect(window_, nullptr, FALSE);
}

LRESULT LauncherTodayItem::OnNavigation(WPARAM key) {
    raii::ComPtr<IHomePlugin> plugin;
    if (!object_ || !Ready() || FAILED(object_.As(plugin))) return 1;
    HomePluginEvent event = MakeHomeKeyEvent(static_cast<UINT>(key), RECT{}, TRUE);
    // 1: the panel could not move its selection that way, so the Today screen moves on.
    return plugin->OnEvent(&event) == 1 ? 0 : 1;
}
