/*
 * Stands in for a Today screen under test items. Its window procedure answers colour queries with
 * the fixed colours from the header. It paints each watermark request in the watermark colour and
 * records the request's rectangle in a list that all such screens share. CreateTestTodayScreen
 * registers the class and makes a visible popup.
 */
#include "test_today_screen.h"

#include "today/today_screen.h"

namespace {

constexpr wchar_t kClassName[] = L"TestTodayScreen";

LRESULT CALLBACK TodayScreenProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // Text, highlight and highlighted-text indices get their constants; any other index answers 0.
    case TODAYM_GETCOLOR:
        switch (static_cast<DWORD>(wParam)) {
        case TODAYCOLOR_TEXT: return kTodayText;
        case TODAYCOLOR_HIGHLIGHT: return kTodayHighlight;
        case TODAYCOLOR_HIGHLIGHTEDTEXT: return kTodayHighlightedText;
        default: return 0;
        }
    case TODAYM_DRAWWATERMARK: {
        const auto* info = reinterpret_cast<const TodayDrawWatermarkInfo*>(lParam);
        // A request without its record paints nothing and answers 0.
        if (!info) return 0;
        TodayWatermarkRequests().push_back(info->rect);
        raii::UniqueBrush brush(CreateSolidBrush(kTodayWatermark));
        FillRect(info->dc, &info->rect, brush.get());
        // Answers 1 once the rectangle is filled.
        return 1;
    }
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

std::vector<RECT>& TodayWatermarkRequests() {
    // A function-local static, shared by every test screen and kept across tests until a test
    // clears it.
    static std::vector<RECT> requests;
    return requests;
}

raii::UniqueWindow CreateTestTodayScreen() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = TodayScreenProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClassName;
    RegisterClassW(&wc);  // already there for a second screen
    return raii::UniqueWindow(CreateWindowExW(0, kClassName, L"Today", WS_POPUP | WS_VISIBLE, 0, 0,
                                              240, 320, nullptr, nullptr,
                                              GetModuleHandleW(nullptr), nullptr));
}
