/*
 * Hosts the task manager's panel object in a Today screen item window. The first refresh query
 * creates the object. After that, the focus, tap, hot key, navigation, action and timer messages
 * become its events or calls. A handler that changes what the panel shows calls Soon, so the timer
 * fires within 10 ms, sends a timer event and sets itself again with the period the object asks
 * for. The paint puts the Today background and the panel into an off-screen bitmap and then copies
 * it to the window. The height reported to the Today screen comes from the object, or is a fixed
 * error height when the object cannot be made.
 */
#include "task_today_item.h"

#include <stdexcept>

#include "panel_object.h"

namespace {

constexpr TodayItemWindowClass kItemClass = {L"MovarinTaskManagerClass", L"MovarinTaskManager",
                                             WS_CHILD | WS_VISIBLE, 500};
constexpr wchar_t kProgId[] = L"Procboard.MovarinTaskManagerHome";
// In-process, local or remote server.
constexpr DWORD kCreationContext =
    CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;
// The timer period used while there is no object; with an object it is the value handed to
// GetTimerPeriod for the object to replace.
constexpr DWORD kSettledPeriod = 500;
// The row height reported when the object or its height cannot be had, so that the error line
// still gets room.
constexpr int kErrorHeight = 32;

// A failed call on the panel object that ends the message's handling.
struct ComCallFailed : std::runtime_error {
    explicit ComCallFailed(HRESULT hr) : std::runtime_error("panel call failed"), hr(hr) {}
    HRESULT hr;
};

// Made on demand by TheTaskTodayItem; ReleaseTaskTodayItem sets it back to null, so a later call
// makes a fresh item.
TaskTodayItemHost* gItem = nullptr;

}  // namespace

TaskTodayItemHost& TheTaskTodayItem() {
    if (!gItem) gItem = new TaskTodayItemHost;
    return *gItem;
}

void ReleaseTaskTodayItem() {
    delete gItem;
    gItem = nullptr;
}

HWND TaskTodayItemHost::Initialize(HINSTANCE instance, TODAYLISTITEM* item, HWND parent) {
    // A null item still goes on to create the window; only an item that is present and disabled
    // gets no window.
    if (item && !item->enabled) return nullptr;
    return Create(instance, parent, kItemClass);
}

LRESULT TaskTodayItemHost::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_SETFOCUS:
    case WM_TODAYCUSTOM_RECEIVEDSELECTION:
        SetFocusFlag(TRUE);
        Soon();
        // Returning TRUE claims the selection for the item, while WM_SETFOCUS goes on to default
        // handling.
        if (message == WM_TODAYCUSTOM_RECEIVEDSELECTION) return TRUE;
        break;
    case WM_KILLFOCUS:
    case WM_TODAYCUSTOM_LOSTSELECTION:
        SetFocusFlag(FALSE);
        Soon();
        break;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        // Nonzero tells the system the background is handled, so the item's own paint is left to
        // draw the client area.
        return 1;
    case WM_TIMER:
        OnTimer();
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        OnTap(message, lParam);
        break;
    case WM_HOTKEY:
        if (OnHotKey(wParam, lParam)) return 0;
        break;
    case WM_TODAYCUSTOM_QUERYREFRESHCACHE:
        return OnRefreshQuery(reinterpret_cast<TODAYLISTITEM*>(wParam));
    case WM_TODAYCUSTOM_USERNAVIGATION:
        if (OnNavigation(wParam)) return TRUE;
        break;
    case WM_TODAYCUSTOM_ACTION:
        OnAction();
        break;
    default:
        break;
    }
    return Default(message, wParam, lParam);
}

void TaskTodayItemHost::SetFocusFlag(BOOL focus) {
    if (object_) object_->UpdateFocus(focus);
    focus_ = focus;
}

void TaskTodayItemHost::OnDestroy() {
    if (!object_) return;
    // The object takes its Alt+Tab hot key off this window.
    object_->DestroyWindow();
    object_.reset();
}

void TaskTodayItemHost::OnTimer() {
    // The timer is killed first and set again at the end, so each tick takes the newest period;
    // Soon's 10 ms is replaced by the object's period after one tick.
    KillTimer(window_, kPanelTimerId);
    FollowParentWidth();
    LONG period = kSettledPeriod;
    if (object_) {
        SendEvent(object_.get(), MakeHomePluginEvent(kHomeEventTimer, RECT{}, FALSE));
        object_->GetTimerPeriod(0, &period);
    }
    SetTimer(window_, kPanelTimerId, static_cast<UINT>(period), nullptr);
}

void TaskTodayItemHost::CreateObject() {
    if (FAILED(CreatePanelObject(kProgId, __uuidof(IMovarinTaskManagerHome2), kCreationContext,
                                 object_.put_void()))) {
        // A failed creation leaves no object, so the next refresh query tries again, and until
        // then the paint shows Error 2.
        object_.reset();
        return;
    }
    object_->SetDesktopWindow(HandleToLong(window_));
}

LRESULT TaskTodayItemHost::OnRefreshQuery(TODAYLISTITEM* item) {
    if (!item) return FALSE;
    if (!object_) CreateObject();
    if (!object_) {
        // Without an object the error height is set once; a later query that finds a height
        // already set reports no change.
        if (item->cyp != 0) return FALSE;
        item->cyp = kErrorHeight;
        return TRUE;
    }
    int height = 0;
    raii::ComPtr<IHomePlugin> plugin;
    if (FAILED(object_.As(plugin)) || FAILED(plugin->GetHeight(&height))) height = kErrorHeight;
    // Worked case: a height of 48 with cyp already 48 returns FALSE, while cyp 0 or 32 takes 48
    // and returns TRUE.
    if (item->cyp != 0 && item->cyp == static_cast<DWORD>(height)) return FALSE;
    // The Today screen lays its items out again.
    item->cyp = static_cast<DWORD>(height);
    return TRUE;
}

void TaskTodayItemHost::OnPaint() {
    RECT client{};
    GetClientRect(window_, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    // Every resource of the paint is given back however it ends, EndPaint last.
    raii::PaintScope paint(window_);
    // Nothing is drawn for an empty client area or when BeginPaint gave no device context.
    if (width == 0 || height == 0 || !paint.get()) return;
    const RECT rect{0, 0, width, height};

    raii::UniqueMemDC memory(CreateCompatibleDC(paint.get()));
    raii::UniqueBitmap bitmap(CreateCompatibleBitmap(paint.get(), width, height));
    if (!memory || !bitmap) return;
    raii::SelectObjectScope bitmapInMemory(memory.get(), bitmap.get());

    TodayDrawWatermarkInfo watermark{memory.get(), rect, window_};
    // The parent draws the Today background into the memory bitmap first, so the panel paints over
    // it.
    SendMessageW(GetParent(window_), TODAYM_DRAWWATERMARK, 0, reinterpret_cast<LPARAM>(&watermark));
    const COLORREF text = TodayColor(focus_ ? TODAYCOLOR_HIGHLIGHTEDTEXT : TODAYCOLOR_TEXT);
    const COLORREF highlight = TodayColor(TODAYCOLOR_HIGHLIGHT);
    SetTextColor(memory.get(), text);
    SetBkMode(memory.get(), TRANSPARENT);

    raii::SelectObjectScope fontInMemory(memory.get(), StatusFont(paint.get()));

    raii::ComPtr<IHomePlugin> plugin;
    if (object_ && SUCCEEDED(object_.As(plugin))) {
        const HRESULT hr = object_->SetTodayColor(0, static_cast<LONG>(highlight));
        if (FAILED(hr)) throw ComCallFailed(hr);
        HomePluginEvent event = MakeHomePaintEvent(kHomeEventPaint, memory.get(), rect, focus_);
        // The panel draws into the memory bitmap, and one BitBlt then puts the finished image on
        // the screen.
        plugin->OnEvent(&event);
        BitBlt(paint.get(), client.left, client.top, width, height, memory.get(), 0, 0, SRCCOPY);
        return;
    }
    RECT textRect = rect;
    // Error 1 means the object exists but gives no IHomePlugin; Error 2 means no object could be
    // created.
    const wchar_t* line = object_ ? L"Error 1: please reinstall MovarinTaskManager"
                                  : L"Error 2: please reinstall MovarinTaskManager";
    DrawTextW(paint.get(), line, -1, &textRect, 0);
}

// The item's line at 7 points of the screen's density. Made on the first paint and kept:
// neither the face nor the density changes while the item lives.
HFONT TaskTodayItemHost::StatusFont(HDC dc) {
    // The negative height selects by character height: at 96 dpi, MulDiv(96, 7, 72) rounds 9.33 to
    // 9, giving -9.
    if (!font_) font_.reset(CreateTodayLineFont(dc, -MulDiv(GetDeviceCaps(dc, LOGPIXELSY), 7, 72)));
    return font_.get();
}

void TaskTodayItemHost::OnTap(UINT message, LPARAM lParam) {
    // The Today screen is told of every tap, even when there is no object.
    TellTodayScreenOfTap();
    if (!object_) return;
    focus_ = TRUE;
    LONG result = 0;
    // The coordinates go through SHORT, so positions left of or above the window stay negative;
    // pen down is action 0 and pen up is 1, and the result is not used.
    object_->OnMouseClick(static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)),
                          message == WM_LBUTTONDOWN ? 0 : 1, &result);
    InvalidateRect(window_, nullptr, FALSE);
    Soon();
}

bool TaskTodayItemHost::OnHotKey(WPARAM id, LPARAM keys) {
    if (!object_) return false;
    LONG result = 0;
    // The object's answer tells whether it was its Alt+Tab key.
    return object_->OnMouseClick(static_cast<LONG>(id), static_cast<LONG>(keys), 2, &result) ==
           S_OK;
}

bool TaskTodayItemHost::OnNavigation(WPARAM key) {
    // Only the four arrow keys, VK_LEFT through VK_DOWN, reach the object; every other key goes to
    // default handling.
    if (key < VK_LEFT || key > VK_DOWN || !object_) return false;
    const HRESULT used =
        SendEvent(object_.get(), MakeHomeKeyEvent(static_cast<UINT>(key), RECT{}, focus_));
    InvalidateRect(window_, nullptr, TRUE);
    Soon();
    // A key the panel did not use lets the Today screen move the selection on.
    return used == S_OK;
}

void TaskTodayItemHost::OnAction() {
    if (!object_) return;
    SendEvent(object_.get(), MakeHomePluginEvent(kHomeEventAction, RECT{}, focus_));
    Soon();
}
