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

// The window classes of the stand-in home screen and Today screen.
constexpr wchar_t kHomeScreenClass[] = L"StandInHomeScreen";
constexpr wchar_t kTodayScreenClass[] = L"StandInTodayScreen";

// GetDesktopWindow as the target has it: the shell's own window, which shows the home screen
// (Smartphone) or the Today screen (Pocket PC). The stand-in home screen's window when one
// runs, else the stand-in Today screen's, else the desktop's.
HWND CeGetDesktopWindow();
