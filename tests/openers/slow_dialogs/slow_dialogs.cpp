// A phone slow to make a dialog: a system-wide hook that holds the making of every window
// titled as a panel's details dialog for a while, in whichever program makes it. A test sets
// it to widen the moment between an opener's look at the guard and its dialog's first
// heartbeat, which a fast machine makes too short to meet reliably.
#include <windows.h>

#include <cwchar>

namespace {

constexpr DWORD kHoldMs = 1500;
constexpr wchar_t kHoldingEvent[] = L"SlowDialogs.Holding";
constexpr const wchar_t* kTitles[] = {L"Movarin Launcher", L"Movarin Dialer"};

bool IsPanelDetails(const CREATESTRUCTW* create) {
    if (!create || IS_INTRESOURCE(create->lpszName)) return false;
    for (const wchar_t* title : kTitles)
        if (wcscmp(create->lpszName, title) == 0) return true;
    return false;
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK SlowDialogsHook(int code, WPARAM wParam,
                                                                  LPARAM lParam) {
    if (code == HCBT_CREATEWND &&
        IsPanelDetails(reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs)) {
        // A test that waits for a program to be in the middle of making its dialog learns it
        // from this event, when it made one.
        if (HANDLE holding = OpenEventW(EVENT_MODIFY_STATE, FALSE, kHoldingEvent)) {
            SetEvent(holding);
            CloseHandle(holding);
        }
        Sleep(kHoldMs);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
