// The test library's Today item: export 240 makes a child window of the Today screen that
// records the Today messages it receives and paints the watermark and known colours.
#include "event_log.h"
#include "test_behaviours.h"
#include "test_plugin_ids.h"

#include <owners/raii.h>
#include <text/text_format.h>
#include <today/today_screen.h>

#include <cstdio>
#include <string>

namespace {

constexpr wchar_t kItemClass[] = L"StandInTestTodayItem";

// Owned by the item's window through GWLP_USERDATA and deleted at WM_NCDESTROY; `name` is the
// item's log key.
struct ItemState {
    std::wstring name;
    COLORREF color = 0;
    DWORD behaviours = 0;  // kTodayItem* bits of "Options"
    bool dialogEnded = false;
    int downs = 0;
    int refreshQueries = 0;
    bool selected = false;
};

HINSTANCE ThisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ThisModule), &module);
    return module;
}

void Fill(HDC dc, const RECT& rect, COLORREF color) {
    raii::UniqueBrush brush(CreateSolidBrush(color));
    FillRect(dc, &rect, brush.get());
}

// The fault comes between BeginPaint and EndPaint, while drawing. The parent draws the watermark
// over the whole client area first, then the two squares go over it: at height 36 the colour
// square runs from (10,4) to (50,32).
void Paint(HWND window, ItemState& state) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    if (state.behaviours & kTodayItemFaultOnPaint) RaiseAccessViolation();  // while drawing
    RECT client{};
    GetClientRect(window, &client);
    HWND parent = GetParent(window);
    TodayDrawWatermarkInfo info{dc, client, window};
    SendMessageW(parent, TODAYM_DRAWWATERMARK, 0, reinterpret_cast<LPARAM>(&info));
    COLORREF fill = state.selected ? static_cast<COLORREF>(SendMessageW(parent, TODAYM_GETCOLOR, TODAYCOLOR_HIGHLIGHT, 0))
                                   : state.color;
    COLORREF text = static_cast<COLORREF>(
        SendMessageW(parent, TODAYM_GETCOLOR, state.selected ? TODAYCOLOR_HIGHLIGHTEDTEXT : TODAYCOLOR_TEXT, 0));
    Fill(dc, RECT{10, 4, 50, client.bottom - 4}, fill);
    Fill(dc, RECT{60, 4, 70, 14}, text);
    EndPaint(window, &ps);
}

LRESULT CALLBACK ItemProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<ItemState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages sent before InitializeCustomItem stores the state, such as those during
    // CreateWindowExW, get default handling.
    if (!state) return DefWindowProcW(window, message, wParam, lParam);
    // Every message from QUERYREFRESHCACHE to ACTION in number is logged as late once the dialog
    // has ended.
    if (state->dialogEnded && message >= WM_TODAYCUSTOM_QUERYREFRESHCACHE && message <= WM_TODAYCUSTOM_ACTION)
        AppendEvent(state->name, FormatText(L"late %ld", static_cast<long>(message)));
    switch (message) {
        case WM_TODAYCUSTOM_QUERYREFRESHCACHE: {
            auto* item = reinterpret_cast<TODAYLISTITEM*>(wParam);
            if (!item) return FALSE;
            // The count only rises while kTodayItemGrowsLater is set, since && skips it otherwise.
            // With the bit, the first query gives 18 and later ones 36, so the log shows "height"
            // twice.
            const bool half = (state->behaviours & kTodayItemGrowsLater) && state->refreshQueries++ == 0;
            const DWORD height = half ? kTestTodayItemHeight / 2 : kTestTodayItemHeight;
            // TRUE only when the height changes; the same height again returns FALSE and logs
            // nothing.
            if (item->cyp == height) return FALSE;
            item->cyp = height;
            AppendEvent(state->name, L"height");
            return TRUE;
        }
        case WM_TODAYCUSTOM_RECEIVEDSELECTION:
            AppendEvent(state->name, FormatText(L"received %ld", static_cast<long>(wParam)));
            state->selected = true;
            InvalidateRect(window, nullptr, FALSE);
            return TRUE;
        case WM_TODAYCUSTOM_LOSTSELECTION:
            AppendEvent(state->name, L"lost");
            state->selected = false;
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_TODAYCUSTOM_USERNAVIGATION:
            AppendEvent(state->name, FormatText(L"nav %ld", static_cast<long>(wParam)));
            // The first Down returns TRUE and keeps the selection inside; `downs` keeps counting,
            // so every later Down returns FALSE and lets it move on. Up always lets it go, other
            // keys are kept.
            if (wParam == VK_DOWN) return ++state->downs < 2;  // the second Down leaves
            return wParam != VK_UP;
        case WM_TODAYCUSTOM_ACTION:
            AppendEvent(state->name, FormatText(L"action %ld", static_cast<long>(wParam)));
            if (state->behaviours & kTodayItemDialogOnAction) {
                RunTestDialog(ThisModule());
                AppendEvent(state->name, L"dialog-ended");
                state->dialogEnded = true;
            }
            return 0;
        case WM_LBUTTONDOWN:
            // The short casts keep negative client coordinates negative.
            AppendEvent(state->name, FormatText(L"down %ld,%ld", static_cast<short>(LOWORD(lParam)),
                                            static_cast<short>(HIWORD(lParam))));
            // Posted, so the parent learns of the new selection after this handler returns.
            PostMessageW(GetParent(window), TODAYM_TOOKSELECTION, reinterpret_cast<WPARAM>(window), 0);
            state->selected = true;
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_LBUTTONUP:
            AppendEvent(state->name, FormatText(L"up %ld,%ld", static_cast<short>(LOWORD(lParam)),
                                            static_cast<short>(HIWORD(lParam))));
            return 0;
        case WM_PAINT: Paint(window, *state); return 0;
        // Nothing is erased; Paint covers the whole client area with the watermark.
        case WM_ERASEBKGND: return 1;
        case WM_NCDESTROY:
            // Cleared before the delete so that messages still arriving go to DefWindowProcW.
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            delete state;
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

extern "C" HWND WINAPI InitializeCustomItem(TODAYLISTITEM* item, HWND parent) {
    if (!item) return nullptr;
    WNDCLASSW wc{};
    wc.lpfnWndProc = ItemProc;
    wc.hInstance = ThisModule();
    wc.lpszClassName = kItemClass;
    RegisterClassW(&wc);  // already registered by an earlier item of this library: fine
    auto* state = new ItemState;
    state->name = item->name;
    // The low 24 bits are the colour, the top 8 the kTodayItem* bits: kBlue | kTodayItemGrowsLater
    // (04FF0000) gives colour 00FF0000 and behaviours 04000000.
    state->color = item->options & 0x00FFFFFF;
    state->behaviours = item->options & 0xFF000000;
    AppendEvent(state->name, FormatText(L"init options=%08lX type=%ld", static_cast<long>(item->options),
                                    static_cast<long>(item->type)));
    // Created 240 wide and 0 high; the height comes from the refresh query.
    HWND window = CreateWindowExW(0, kItemClass, item->name, WS_CHILD | WS_VISIBLE, 0, 0, 240, 0, parent,
                                  nullptr, wc.hInstance, nullptr);
    if (!window) {
        delete state;
        return nullptr;
    }
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
    return window;
}

// Answers 0 to every message.
extern "C" INT_PTR CALLBACK CustomItemOptionsDlgProc(HWND, UINT, WPARAM, LPARAM) { return 0; }
