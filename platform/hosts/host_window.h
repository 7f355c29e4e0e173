#pragma once
// The framed top-level window a stand-in screen draws into: its client area is the phone's
// screen, of the given size. `self` reaches the window procedure in WM_NCCREATE's create
// parameters.
//
// The client area is placed in the middle of the display's work area, and the work area of
// this process becomes that client area: what the panels size to the work area (full-screen
// dialogs, their menu bars) covers the phone's screen, and what is centred on the display (a
// message box) is centred on it, as on the phone.
#include <windows.h>

HWND CreateHostWindow(const wchar_t* className, const wchar_t* title, SIZE client,
                      WNDPROC windowProc, void* self);
