// A stand-in for the phone's own windowed programs, for what lists, switches and closes
// running programs. It is built under a few program names (pword.exe, ...) and carries one
// icon, a green square, as its first icon group and its windows' class icon.
//
// Command line: [-ignoreclose] title...
//   Each title opens one visible top-level window with that text (an empty argument "" opens
//   an untitled one); without titles one untitled window opens. A window closes on WM_CLOSE,
//   and the program ends with its last window, exit code 0.
//   -ignoreclose  WM_CLOSE is ignored: the program runs until it is killed.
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
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::wstring> titles;
    for (int i = 1; argv && i < argc; ++i) {
        const std::wstring word = argv[i];
        if (word == L"-ignoreclose") gIgnoreClose = true;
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

    for (size_t i = 0; i < titles.size(); ++i) {
        const int offset = static_cast<int>(i) * 20;
        if (CreateWindowExW(0, kClassName, titles[i].c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                            offset, offset, 240, 160, nullptr, nullptr, instance, nullptr))
            ++gOpenWindows;
    }
    if (gOpenWindows == 0) return 1;

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
