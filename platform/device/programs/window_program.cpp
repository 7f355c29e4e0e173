// A stand-in for the phone's own windowed programs, for what lists, switches and closes
// running programs. It is built under a few program names (pword.exe, ...) and carries one
// icon, a green square, as its first icon group and its windows' class icon.
//
// Command line: [-ignoreclose] [-popup] [-child] title...
//   Each title opens one visible top-level window with that text (an empty argument "" opens
//   an untitled one); without titles one untitled window opens. A window closes on WM_CLOSE,
//   and the program ends with its last window, exit code 0.
//   -ignoreclose  WM_CLOSE is ignored: the program runs until it is killed.
//   -popup        the first window owns a visible pop-up, titled "Pop-up".
//   -child        the first window holds a visible child window, titled "Child".
// kStopAnsweringMessage (window_program.h) makes the program stop reading its messages.
#include "window_program.h"

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace {

constexpr wchar_t kClassName[] = L"MovarinStandInWindow";

bool gIgnoreClose = false;
int gOpenWindows = 0;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        if (!gIgnoreClose) DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        if (--gOpenWindows == 0) PostQuitMessage(0);
        return 0;
    case kStopAnsweringMessage:
        // The sender learns that the program has stopped answering, then it does.
        ReplyMessage(0);
        Sleep(static_cast<DWORD>(wParam));
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::wstring> titles;
    bool popup = false;
    bool child = false;
    for (int i = 1; argv && i < argc; ++i) {
        const std::wstring word = argv[i];
        if (word == L"-ignoreclose") gIgnoreClose = true;
        else if (word == L"-popup") popup = true;
        else if (word == L"-child") child = true;
        else titles.push_back(word);
    }
    if (argv) LocalFree(argv);
    if (titles.empty()) titles.emplace_back();

    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kClassName;
    if (!RegisterClassW(&windowClass)) return 1;

    HWND first = nullptr;
    for (size_t i = 0; i < titles.size(); ++i) {
        const int offset = static_cast<int>(i) * 20;
        HWND window = CreateWindowExW(0, kClassName, titles[i].c_str(),
                                      WS_OVERLAPPEDWINDOW | WS_VISIBLE, offset, offset, 240, 160,
                                      nullptr, nullptr, instance, nullptr);
        if (!window) continue;
        ++gOpenWindows;
        if (!first) first = window;
    }
    if (gOpenWindows == 0) return 1;
    // Destroyed with its owner; it does not count as one of the program's windows.
    if (popup)
        CreateWindowExW(0, L"STATIC", L"Pop-up", WS_POPUP | WS_BORDER | WS_VISIBLE, 40, 40, 120, 60,
                        first, nullptr, instance, nullptr);
    if (child)
        CreateWindowExW(0, L"STATIC", L"Child", WS_CHILD | WS_VISIBLE, 10, 10, 100, 40, first,
                        nullptr, instance, nullptr);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
