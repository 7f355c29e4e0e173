#pragma once
// Window calls whose Windows CE form differs from desktop Win32.
#include <windows.h>

// SetForegroundWindow as the target has it: a handle with its lowest bit set means "this
// window and the windows it owns", which all come to the front.
BOOL CeSetForegroundWindow(HWND window);
