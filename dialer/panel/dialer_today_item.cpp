/*
 * Hosts the dialer panel as a Today screen item through one static item window. The window's timer
 * creates the COM panel object by ProgID, then forwards timer, paint, key, selection and touch
 * messages to it as home plugin events. Until creation succeeds, the window paints a loading line,
 * or the creation error with a retry every 10 s. The refresh query reports a placeholder height
 * without the object and the object's height with it. WM_DESTROY releases the object and clears
 * the error.
 */
#include "dialer_today_item.h"

#include <cwchar>

#include "panel_object.h"

namespace {

constexpr TodayItemWindowClass kItemClass = {
    L"MovarinDialerClass", L"MovarinDialer",
    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 500};
constexpr wchar_t kProgId[] = L"Callboard.MovarinDialerHome";
// Restart delay when the object fails a timer event; after creation 1000 ms are used, and after a
// failed creation 10000 ms.
constexpr UINT kWithoutPluginPeriod = 2000;
constexpr UINT kAfterCreationPeriod = 1000;
constexpr UINT kRetryPeriod = 10000;
// The height claimed while no object exists yet.
constexpr DWORD kLoadingHeight = 32;

}  // namespace

DialerTodayItem& TheDialerTodayItem() {
    static DialerTodayItem item;
    return item;
}

HWND DialerTodayItem::Initialize(HINSTANCE instance, HWND parent) {
    // Clears the error, so the status reads as loading until a creation fails.
    creationError_ = S_OK;
    return Create(instance, parent, kItemClass);
}

std::wstring DialerTodayItem::StatusText() const {
    // Any other value prints as hexadecimal; for example, 0x80004005 ends the text with "Error
    // 80004005". swprintf keeps within 96 characters.
    if (creationError_ == S_OK) return L"Movarin Dialer loading ...";
    wchar_t text[96];
    swprintf(text, 96, L"Please reinstall Movarin Dialer.Error %x", unsigned(creationError_));
    return text;
}

LRESULT DialerTodayItem::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        return OnTimer();
    case WM_TODAYCUSTOM_QUERYREFRESHCACHE:
        return OnRefreshQuery(reinterpret_cast<TODAYLISTITEM*>(wParam));
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return 0;
    case WM_TODAYCUSTOM_RECEIVEDSELECTION:
        SetFocusFlag(TRUE);
        return TRUE;
    case WM_TODAYCUSTOM_LOSTSELECTION:
    case WM_KILLFOCUS:
        SetFocusFlag(FALSE);
        return Default(message, wParam, lParam);
    case WM_SETFOCUS:
        SetFocusFlag(TRUE);
        return Default(message, wParam, lParam);
    case WM_TODAYCUSTOM_USERNAVIGATION:
        return OnNavigation(message, wParam, lParam);
    case WM_TODAYCUSTOM_ACTION:
        SendEvent(object_.get(), MakeHomePluginEvent(kHomeEventAction, RECT{}, FALSE));
        return Default(message, wParam, lParam);
    case WM_LBUTTONDOWN:
        TellTodayScreenOfTap();
        // Casting through short keeps coordinates left of or above the window negative.
        Touch(message, short(LOWORD(lParam)), short(HIWORD(lParam)), false);
        return Default(message, wParam, lParam);
    case WM_MOUSEMOVE:
        Touch(message, short(LOWORD(lParam)), short(HIWORD(lParam)), false);
        return Default(message, wParam, lParam);
    case WM_LBUTTONUP:
        Touch(message, short(LOWORD(lParam)), short(HIWORD(lParam)), true);
        return Default(message, wParam, lParam);
    case WM_KEYDOWN:
    case WM_KEYUP:
        // The Return key, on both press and release, goes to the panel as a touch at (0, 0).
        if (wParam == VK_RETURN) Touch(message, 0, 0, true);
        return Default(message, wParam, lParam);
    case WM_DESTROY:
        if (object_) {
            object_->DestroyWindow();
            object_.reset();
            creationError_ = S_OK;
        }
        return 0;
    default:
        return Default(message, wParam, lParam);
    }
}

LRESULT DialerTodayItem::OnTimer() {
    // The timer is killed on every tick and armed again by RestartTimer or by the object, so at
    // most one tick is pending.
    KillTimer(window_, kPanelTimerId);
    FollowParentWidth();
    if (object_) {
        // The object re-arms timer 100 itself.
        if (FAILED(SendEvent(object_.get(), MakeHomePluginEvent(kHomeEventTimer, RECT{}, FALSE))))
            RestartTimer(kWithoutPluginPeriod);
        return 0;
    }
    CreateObject();
    return 0;
}

void DialerTodayItem::CreateObject() {
    const HRESULT created = CreatePanelObject(kProgId, __uuidof(IMovarinDialerHome), CLSCTX_ALL,
                                              object_.put_void());
    if (SUCCEEDED(created)) {
        creationError_ = S_OK;
        object_->SetDesktopWindow(HandleToLong(window_));
        RestartTimer(kAfterCreationPeriod);
        return;
    }
    object_.reset();
    creationError_ = created;
    RestartTimer(kRetryPeriod);
}

LRESULT DialerTodayItem::OnRefreshQuery(TODAYLISTITEM* item) {
    if (!item) return FALSE;
    if (!object_) {
        // Without an object the loading height is claimed only while cyp is 0; later queries
        // report no change.
        if (item->cyp != 0) return FALSE;
        item->cyp = kLoadingHeight;
        return TRUE;
    }
    int height = DpiScaledDefaultHeight();
    LONG refresh = 0;
    object_->QueryRefresh(static_cast<LONG>(reinterpret_cast<INT_PTR>(item)), &refresh);
    raii::ComPtr<IHomePlugin> plugin;
    if (SUCCEEDED(object_.As(plugin))) plugin->GetHeight(&height);
    // Reports a refresh on first sizing, when the object asks for one, or when its height differs
    // from the one the list holds.
    if (item->cyp == 0 || refresh != 0 || DWORD(height) != item->cyp) {
        item->cyp = DWORD(height);
        return TRUE;
    }
    return FALSE;
}

void DialerTodayItem::OnPaint() {
    RECT rect = OwnRect();
    const COLORREF text = TodayColor(focus_ ? TODAYCOLOR_HIGHLIGHTEDTEXT : TODAYCOLOR_TEXT);
    const COLORREF highlight = TodayColor(TODAYCOLOR_HIGHLIGHT);

    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    // EndPaint and the text colour however the painting ends.
    struct PaintEnd {
        HWND window;
        PAINTSTRUCT* ps;
        HDC dc;
        COLORREF text;
        ~PaintEnd() {
            SetTextColor(dc, text);
            EndPaint(window, ps);
        }
    } paintEnd{window_, &ps, dc, SetTextColor(dc, text)};
    SetBkMode(dc, TRANSPARENT);

    if (object_) {
        // When the colour cannot be passed, painting ends without drawing the panel.
        if (FAILED(object_->SetTodayColor(0, static_cast<LONG>(highlight)))) return;
        SendEvent(object_.get(), MakeHomePaintEvent(kHomeEventPaint, dc, rect, focus_));
        return;
    }
    // Indents by 28 pixels at 96 dpi, scaled and rounded to nearest; at 192 dpi that is (5376 +
    // 48) / 96 = 56.
    rect.left += (GetDeviceCaps(dc, LOGPIXELSX) * 28 + 48) / 96;
    const std::wstring line = StatusText();
    DrawTextW(dc, line.c_str(), -1, &rect, DT_CENTER);
}

void DialerTodayItem::Touch(UINT message, int x, int y, bool invalidate) {
    if (!object_) return;
    // Any touch reaching the object marks the item as focused for the next paint.
    focus_ = TRUE;
    LONG result = 0;
    object_->OnMouseClick(x, y, static_cast<LONG>(message), &result);
    if (invalidate) InvalidateRect(window_, nullptr, FALSE);
}

LRESULT DialerTodayItem::OnNavigation(UINT message, WPARAM key, LPARAM lParam) {
    // Only VK_LEFT through VK_DOWN with an object present go to the panel; other keys get default
    // handling.
    if (key < VK_LEFT || key > VK_DOWN || !object_) return Default(message, key, lParam);
    const HRESULT answer = SendEvent(
        object_.get(), MakeHomeKeyEvent(static_cast<UINT>(key), RECT{}, TRUE));
    // S_FALSE: the panel could not move that way, so the Today screen moves on.
    return answer == S_FALSE ? FALSE : TRUE;
}

void DialerTodayItem::SetFocusFlag(BOOL focus) {
    // The object hears of the focus change before the flag changes.
    if (object_) object_->UpdateFocus(focus);
    focus_ = focus;
}
