#pragma once
// The framed top-level window a stand-in screen draws into: its client area is the phone's
// screen size. `self` reaches the window procedure in WM_NCCREATE's create parameters.
#include <windows.h>

HWND CreateHostWindow(const wchar_t* className, const wchar_t* title, SIZE client,
                      WNDPROC windowProc, void* self);
