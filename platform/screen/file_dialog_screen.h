#pragma once
// The system's file dialog on the phone's screen: laid out for a desktop, it is moved onto
// PhoneScreenRect and its controls are laid out again for that width, one row each.
#include <windows.h>

// The hook procedure (OFN_ENABLEHOOK with OFN_EXPLORER) of a file dialog that takes the phone's
// screen once it has set itself up.
UINT_PTR CALLBACK PhoneScreenFileDialogHook(HWND child, UINT message, WPARAM wParam,
                                            LPARAM lParam);
