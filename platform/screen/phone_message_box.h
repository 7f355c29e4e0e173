#pragma once
// The system's message box on the phone's screen: what the suite asks through
// seams::ShowMessageBox comes up inside PhoneScreenRect, its text wrapped to the screen's width.
#include <windows.h>

// MessageBoxW whose box, once the system has laid it out, is narrowed to the phone's screen
// when it is wider (its text wrapped again and the box made taller to hold it, the buttons
// centred below) and centred on that screen. The answer is MessageBoxW's.
int PhoneMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);
