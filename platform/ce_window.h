#pragma once
// Window calls whose Windows CE form differs from desktop Win32.
#include <windows.h>

// SetForegroundWindow as the target has it: a handle with its lowest bit set means "this
// window and the windows it owns", which all come to the front.
BOOL CeSetForegroundWindow(HWND window);

// The window classes of the stand-in home screen and Today screen.
constexpr wchar_t kHomeScreenClass[] = L"StandInHomeScreen";
constexpr wchar_t kTodayScreenClass[] = L"StandInTodayScreen";

// GetDesktopWindow as the target has it: the shell's own window, which shows the home screen
// (Smartphone) or the Today screen (Pocket PC). The stand-in home screen's window when one
// runs, else the stand-in Today screen's, else the desktop's.
HWND CeGetDesktopWindow();
