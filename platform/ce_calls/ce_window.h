#pragma once
// Window calls whose Windows CE form differs from desktop Win32.
#include <windows.h>

// SetForegroundWindow as the target has it: a handle with its lowest bit set means "this
// window and the windows it owns", which all come to the front.
// It waits on no program: the pop-ups are raised asynchronously.
BOOL CeSetForegroundWindow(HWND window);

// A window of any program to the front with the pop-ups it owns, shown normally and enabled,
// without waiting on that program (window_no_wait.h): what it cannot do now, it does once
// the program answers again.
void CeBringWindowForward(HWND window);

// The dialog that the thread of `window` runs now: of that thread's visible dialogs and
// message boxes, the topmost that takes input, else the topmost, else `window` itself. A
// dialog run modally over its owner disables it, but one made without an owner leaves the
// dialog under it enabled: the Z order tells those apart. It asks nothing of the window's
// program.
HWND CeRunningDialogOf(HWND window);

// Switching to the program of `window`, without waiting on it. When the window's thread runs
// a dialog or message box over it, that one comes to the front with what it owns, and
// `window` is shown without taking the front and keeps the enabled state that the running one
// gave it: enabling it would let a person work in it while the dialog it runs still edits.
// Otherwise CeBringWindowForward(window).
void CeBringRunningDialogForward(HWND window);

// The window classes of the stand-in home screen and Today screen.
constexpr wchar_t kHomeScreenClass[] = L"StandInHomeScreen";
constexpr wchar_t kTodayScreenClass[] = L"StandInTodayScreen";
// A registered message that the stand-in Today screen answers with the number of its refresh
// rounds so far whose queries every item has answered, for a test that waits for them.
constexpr wchar_t kTodayRefreshRoundsMessage[] = L"StandInTodayRefreshRounds";

// GetDesktopWindow as the target has it: the shell's own window, which shows the home screen
// (Smartphone) or the Today screen (Pocket PC). The stand-in home screen's window when one
// runs, else the stand-in Today screen's, else the desktop's.
HWND CeGetDesktopWindow();
