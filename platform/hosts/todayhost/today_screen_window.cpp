/*
 * Runs the Today screen window. AddItem loads each item's library and has its export make a child
 * window; Show lays the children out and starts the refresh timer. WindowProc routes messages to
 * OnMessage once window_ is set. Refresh, OnKey and OnTookSelection share entries_ and selected_,
 * and each returns at once after EndEvents. Layout stacks the children by the cyp heights the
 * items set. The window must be destroyed before the libraries are unloaded.
 */
#include "today_screen_window.h"

#include "ce_calls/ce_window.h"
#include "device_state/device_files.h"
#include "host_window.h"
#include "screen_background.h"
#include "today_colors.h"

namespace {

// WM_TIMER runs Refresh only for this id.
constexpr UINT_PTR kRefreshTimer = 1;

}  // namespace

TodayScreen::TodayScreen(SIZE size) : size_(size) {}

// Calling Close again after an earlier Close does nothing more, because window_ and entries_ are
// already empty.
TodayScreen::~TodayScreen() { Close(); }

bool TodayScreen::Create() {
    // `this` reaches WM_NCCREATE so that WindowProc can find the object.
    window_.reset(CreateHostWindow(kTodayScreenClass, L"Today", size_, WindowProc, this));
    return static_cast<bool>(window_);
}

bool TodayScreen::AddItem(std::unique_ptr<TODAYLISTITEM> item, std::wstring* error) {
    Entry entry;
    // A bare library name ("tmailutl.dll") is found where the device keeps its libraries, the
    // system's search; any other path names a file of the device.
    const std::wstring dll = item->dllPath;
    // "tmailutl.dll" has no backslash, slash or colon, so it is loaded by name; "\Windows\x.dll"
    // goes through device::FilePath.
    const bool bare = dll.find_first_of(L"\\/:") == std::wstring::npos;
    entry.library.reset(LoadLibraryW(bare ? dll.c_str() : device::FilePath(dll).c_str()));
    if (!entry.library) {
        *error = std::wstring(L"cannot load ") + item->dllPath;
        return false;
    }
    auto initialize = reinterpret_cast<InitializeCustomItemProc>(
        GetProcAddress(entry.library.get(), MAKEINTRESOURCEA(kInitializeCustomItemOrdinal)));
    if (!initialize) {
        *error = std::wstring(item->dllPath) + L" has no export 240";
        return false;
    }
    // cyp starts at 0, so an item has no height until it sets one.
    item->dll = entry.library.get();
    item->cyp = 0;
    // The item's window is made a child of the screen window.
    item->window = initialize(item.get(), window_.get());
    if (!item->window) {
        *error = std::wstring(L"item ") + item->name + L" made no window";
        return false;
    }
    // Moving the unique_ptr keeps the same TODAYLISTITEM, so the record given to the export stays
    // the one later passed with the refresh query.
    entry.item = std::move(item);
    entries_.push_back(std::move(entry));
    return true;
}

void TodayScreen::Show() {
    // Layout runs here even when no item reports a change, so every child is placed before the
    // window shows. This Refresh does not make the screen Settled.
    Refresh();
    Layout();
    ShowWindow(window_.get(), SW_SHOWNORMAL);
    UpdateWindow(window_.get());
    SetTimer(window_.get(), kRefreshTimer, kRefreshMs, nullptr);
}

void TodayScreen::EndEvents() {
    eventsEnded_ = true;
    // Refresh also checks eventsEnded_, so a WM_TIMER already queued does nothing.
    if (window_) KillTimer(window_.get(), kRefreshTimer);
}

void TodayScreen::Close() {
    if (window_) KillTimer(window_.get(), kRefreshTimer);
    // The item windows are children: they go with the screen's window, and their
    // libraries must stay loaded until then.
    window_.reset();
    // Only after the children are gone with the screen window are the libraries released.
    for (Entry& entry : entries_) entry.library.reset();
    entries_.clear();
    // Reset so that no index points into the emptied entries.
    selected_ = -1;
}

LRESULT CALLBACK TodayScreen::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        // WM_NCCREATE carries the create parameters, so the pointer is stored then; earlier
        // messages find no pointer.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<TodayScreen*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // window_ is set only after CreateWindowExW returns, so messages sent during creation go to
    // DefWindowProcW.
    if (!self || !self->window_) return DefWindowProcW(window, message, wParam, lParam);
    return self->OnMessage(message, wParam, lParam);
}

LRESULT TodayScreen::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // A registered message id is not a constant and cannot be a case label, so it is fetched once
    // and compared here.
    static const UINT refreshRoundsMessage = RegisterWindowMessageW(kTodayRefreshRoundsMessage);
    if (message == refreshRoundsMessage) return static_cast<LRESULT>(refreshRounds_);
    switch (message) {
        case WM_PAINT: OnPaint(); return 0;
        case WM_ERASEBKGND: return 1;  // WM_PAINT draws the wallpaper
        case WM_KEYDOWN: OnKey(static_cast<UINT>(wParam)); return 0;
        case WM_TIMER:
            if (wParam == kRefreshTimer) {
                Refresh();
                // Settled becomes true only here, on the timer's first Refresh.
                refreshedByTimer_ = true;
            }
            return 0;
        case TODAYM_GETCOLOR: return static_cast<LRESULT>(FindTodayColor(static_cast<DWORD>(wParam)));
        case TODAYM_DRAWWATERMARK: return OnDrawWatermark(reinterpret_cast<const TodayDrawWatermarkInfo*>(lParam));
        case TODAYM_TOOKSELECTION: OnTookSelection(reinterpret_cast<HWND>(wParam)); return 0;
        case WM_CLOSE: PostQuitMessage(0); return 0;  // the run ends; the window stays for the capture
    }
    return DefWindowProcW(window_.get(), message, wParam, lParam);
}

void TodayScreen::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_.get(), &ps);
    // The client area is the whole screen, so a client row is a screen row.
    if (dc) PaintScreenBackground(dc, ps.rcPaint, ps.rcPaint.top, size_.cy);
    EndPaint(window_.get(), &ps);
}

LRESULT TodayScreen::OnDrawWatermark(const TodayDrawWatermarkInfo* info) {
    if (!info || !info->dc) return FALSE;
    POINT origin{0, 0};
    // An item window at client top 120 asking for rect.top 10 gets wallpaper from screen row 130.
    if (info->window) MapWindowPoints(info->window, window_.get(), &origin, 1);
    PaintScreenBackground(info->dc, info->rect, origin.y + info->rect.top, size_.cy);
    return TRUE;
}

void TodayScreen::OnKey(UINT key) {
    if (eventsEnded_) return;
    // With nothing selected, only Down acts. The loop stops once Select sets selected_.
    if (selected_ < 0) {
        if (key == VK_DOWN)
            for (int i = 0; i < static_cast<int>(entries_.size()) && selected_ < 0; ++i)
                if (Selectable(i)) Select(i, key);
        return;
    }
    HWND item = entries_[selected_].item->window;
    if (key == VK_RETURN) {
        SendMessageW(item, WM_TODAYCUSTOM_ACTION, key, 0);
        return;
    }
    if (key != VK_UP && key != VK_DOWN && key != VK_LEFT && key != VK_RIGHT) return;
    // A non-zero answer means the item kept the key. Left and Right never move the selection.
    const LRESULT kept = SendMessageW(item, WM_TODAYCUSTOM_USERNAVIGATION, key, 0);
    if (kept || (key != VK_UP && key != VK_DOWN)) return;
    const int step = key == VK_DOWN ? 1 : -1;
    // From item 2, Up tries item 1 and then item 0. If neither is selectable, the selection stays.
    for (int i = selected_ + step; i >= 0 && i < static_cast<int>(entries_.size()); i += step) {
        if (Selectable(i)) {
            Select(i, key);
            return;
        }
    }
}

void TodayScreen::OnTookSelection(HWND itemWindow) {
    if (eventsEnded_) return;
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
        if (entries_[i].item->window != itemWindow) continue;
        // Re-taking the selection sends nothing, and a window not in the list is ignored.
        if (i != selected_ && selected_ >= 0)
            SendMessageW(entries_[selected_].item->window, WM_TODAYCUSTOM_LOSTSELECTION, 0, 0);
        selected_ = i;
        return;
    }
}

void TodayScreen::Refresh() {
    if (eventsEnded_) return;
    bool changed = false;
    for (Entry& entry : entries_) {
        // Passes the item its own record, whose cyp Layout reads afterwards.
        if (SendMessageW(entry.item->window, WM_TODAYCUSTOM_QUERYREFRESHCACHE,
                         reinterpret_cast<WPARAM>(entry.item.get()), 0))
            changed = true;
    }
    // Counted once every item has been asked, whatever the answers.
    ++refreshRounds_;
    if (changed) Layout();
}

void TodayScreen::Layout() {
    int top = 0;
    for (Entry& entry : entries_) {
        const int height = static_cast<int>(entry.item->cyp);
        RECT now{};
        GetWindowRect(entry.item->window, &now);
        // Treats the rect as two points and converts them from screen coordinates to the screen
        // window's client coordinates.
        MapWindowPoints(nullptr, window_.get(), reinterpret_cast<POINT*>(&now), 2);
        // A moved item paints itself afresh: the pixels at its old place may already hold an
        // item moved there before it.
        if (now.left != 0 || now.top != top || now.right != size_.cx || now.bottom != top + height)
            SetWindowPos(entry.item->window, nullptr, 0, top, size_.cx, height,
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
        // Heights 20, 0 and 40 give tops 0, 20 and 20.
        top += height;
    }
    // FALSE leaves the background unerased; WM_PAINT draws the wallpaper wherever no item covers
    // it.
    InvalidateRect(window_.get(), nullptr, FALSE);
}

void TodayScreen::Select(int index, UINT key) {
    // Selecting the item already selected sends nothing.
    if (index == selected_) return;
    if (selected_ >= 0) SendMessageW(entries_[selected_].item->window, WM_TODAYCUSTOM_LOSTSELECTION, 0, 0);
    selected_ = index;
    SendMessageW(entries_[index].item->window, WM_TODAYCUSTOM_RECEIVEDSELECTION, key, 0);
}

bool TodayScreen::Selectable(int index) const {
    const TODAYLISTITEM& item = *entries_[index].item;
    // An item with zero height is never selected.
    return item.selectability != 0 && item.cyp > 0;
}
