// The stand-in "tmailutl.dll": the phone's own Today item of its messaging program, one line
// with the count of unread messages. It takes no selection.
#include <windows.h>

#include <string>

#include "ce_calls/ce_system.h"
#include "device/registry_places.h"
#include "owners/module_instance.h"
#include "owners/raii.h"
#include "registry/registry_dword.h"
#include "today/today_screen.h"

namespace {

constexpr wchar_t kItemClass[] = L"StandInMessagingTodayItem";
// The item's height and its text's indent at 96 dpi: on the phone's screen both grow with its
// density, as its text does.
constexpr int kItemHeight = 20;
constexpr int kTextIndent = 28;

int AtPhoneDensity(int pixels) {
    raii::WindowDC screen(nullptr);
    const int dpi = screen ? CeGetDeviceCaps(screen.get(), LOGPIXELSY) : 96;
    return MulDiv(pixels, dpi > 0 ? dpi : 96, 96);
}

DWORD UnreadCount(const wchar_t* key) {
    return RegistryDwordAt(HKEY_CURRENT_USER, key, device::kUnreadCountValue, 0);
}

void Paint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client{};
    GetClientRect(window, &client);
    HWND screen = GetParent(window);
    TodayDrawWatermarkInfo watermark{dc, client, window};
    SendMessageW(screen, TODAYM_DRAWWATERMARK, 0, reinterpret_cast<LPARAM>(&watermark));
    const DWORD unread = UnreadCount(device::kSmsUnreadKey) + UnreadCount(device::kTotalEmailUnreadKey);
    const std::wstring line = L"Messaging: " + (unread ? std::to_wstring(unread) + L" unread" : std::wstring(L"no new messages"));
    raii::SavedDC saved(dc);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetTextColor(dc, static_cast<COLORREF>(SendMessageW(screen, TODAYM_GETCOLOR, TODAYCOLOR_TEXT, 0)));
    SetBkMode(dc, TRANSPARENT);
    RECT text = client;
    text.left += AtPhoneDensity(kTextIndent);
    DrawTextW(dc, line.c_str(), static_cast<int>(line.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    EndPaint(window, &ps);
}

LRESULT CALLBACK ItemProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TODAYCUSTOM_QUERYREFRESHCACHE: {
            auto* item = reinterpret_cast<TODAYLISTITEM*>(wParam);
            const DWORD height = static_cast<DWORD>(AtPhoneDensity(kItemHeight));
            if (!item || item->cyp == height) return FALSE;
            item->cyp = height;
            return TRUE;
        }
        case WM_PAINT: Paint(window); return 0;
        case WM_ERASEBKGND: return 1;  // WM_PAINT draws the watermark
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
    RegisterClassW(&wc);  // a second item of this library finds it registered
    RECT screen{};
    GetClientRect(parent, &screen);
    return CreateWindowExW(0, kItemClass, item->name, WS_CHILD | WS_VISIBLE, 0, 0, screen.right, 0, parent, nullptr,
                           wc.hInstance, nullptr);
}

extern "C" INT_PTR CALLBACK CustomItemOptionsDlgProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
