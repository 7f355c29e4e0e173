#include "screen/phone_message_box.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "screen/phone_screen.h"
#include "owners/raii.h"

namespace {

// The message box's text control, as the system's dialog template numbers it.
constexpr int kTextId = 0xFFFF;
// Around and between the buttons of a row that had to be made narrower.
constexpr int kButtonEdge = 4;
constexpr int kButtonGap = 4;

// The hook of the box that this thread is showing; one at a time (a box is modal).
thread_local HHOOK tHook = nullptr;

RECT ChildRect(HWND parent, HWND child) {
    RECT rect = {};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, &text[0], static_cast<int>(text.size()))));
    return text;
}

// The height that `text` needs at `width` in the text control's font.
int WrappedHeight(HWND text, int width) {
    raii::WindowDC dc(text);
    if (!dc) return 0;
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0));
    raii::SelectObjectScope select(dc.get(), font ? font : GetStockObject(SYSTEM_FONT));
    UINT format = DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK | DT_CALCRECT;
    if (GetWindowLongW(text, GWL_STYLE) & SS_NOPREFIX) format |= DT_NOPREFIX;
    const std::wstring content = TextOf(text);
    RECT rect = {0, 0, width, 0};
    DrawTextW(dc.get(), content.c_str(), -1, &rect, format);
    return rect.bottom;
}

// Takes `narrower` pixels off the box's width: the text wraps again in the narrower control,
// which grows downwards with the buttons below it. The height the box grows by.
int Narrow(HWND box, int narrower) {
    HWND text = GetDlgItem(box, kTextId);
    if (!text) return 0;
    RECT textRect = ChildRect(box, text);
    const int width = std::max<int>(1, textRect.right - textRect.left - narrower);
    const int oldHeight = textRect.bottom - textRect.top;
    const int grow = std::max(0, WrappedHeight(text, width) - oldHeight);
    SetWindowPos(text, nullptr, textRect.left, textRect.top, width, oldHeight + grow,
                 SWP_NOZORDER | SWP_NOACTIVATE);

    std::vector<HWND> buttons;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[16] = {};
        GetClassNameW(child, name, 16);
        // The box is not shown yet, so each button's own style tells whether it is used.
        if (_wcsicmp(name, L"Button") == 0 && (GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE))
            buttons.push_back(child);
    }
    if (buttons.empty()) return grow;
    int left = INT_MAX, right = INT_MIN;
    for (HWND button : buttons) {
        const RECT r = ChildRect(box, button);
        left = std::min<int>(left, r.left);
        right = std::max<int>(right, r.right);
    }
    RECT client = {};
    GetClientRect(box, &client);
    const int clientWidth = client.right - narrower;
    if (right - left <= clientWidth - 2 * kButtonEdge) {
        // The row fits: centred as it stands.
        const int shift = (clientWidth - (right - left)) / 2 - left;
        for (HWND button : buttons) {
            const RECT r = ChildRect(box, button);
            SetWindowPos(button, nullptr, r.left + shift, r.top + grow, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return grow;
    }
    // Wider than the screen (three buttons on 240 pixels): narrower buttons, closer together.
    std::sort(buttons.begin(), buttons.end(), [&](HWND a, HWND b) {
        return ChildRect(box, a).left < ChildRect(box, b).left;
    });
    const int count = static_cast<int>(buttons.size());
    const int buttonWidth = (clientWidth - 2 * kButtonEdge - (count - 1) * kButtonGap) / count;
    int x = kButtonEdge;
    for (HWND button : buttons) {
        const RECT r = ChildRect(box, button);
        SetWindowPos(button, nullptr, x, r.top + grow, buttonWidth, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        x += buttonWidth + kButtonGap;
    }
    return grow;
}

void FitToPhoneScreen(HWND box) {
    const RECT screen = PhoneScreenRect();
    const int screenWidth = screen.right - screen.left;
    const int screenHeight = screen.bottom - screen.top;
    RECT frame = {};
    GetWindowRect(box, &frame);
    int width = frame.right - frame.left;
    int height = frame.bottom - frame.top;
    if (width > screenWidth) {
        height += Narrow(box, width - screenWidth);
        width = screenWidth;
    }
    const int left = screen.left + (screenWidth - width) / 2;
    const int top = screen.top + std::max(0, (screenHeight - height) / 2);
    SetWindowPos(box, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool IsMessageBox(HWND window) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    return wcscmp(name, L"#32770") == 0 && GetDlgItem(window, kTextId) != nullptr;
}

// The system lays the box out in its WM_INITDIALOG (and may activate it half-way through):
// the box is fitted once that has returned, before it is first shown.
LRESULT CALLBACK PlaceBox(int code, WPARAM wParam, LPARAM lParam) {
    const HHOOK hook = tHook;
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && call && call->message == WM_INITDIALOG && IsMessageBox(call->hwnd)) {
        UnhookWindowsHookEx(hook);
        tHook = nullptr;
        FitToPhoneScreen(call->hwnd);
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

int PhoneMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
    if (!tHook) tHook = SetWindowsHookExW(WH_CALLWNDPROCRET, &PlaceBox, nullptr, GetCurrentThreadId());
    const int answer = MessageBoxW(owner, text, caption, type);
    if (tHook) {
        UnhookWindowsHookEx(tHook);
        tHook = nullptr;
    }
    return answer;
}
