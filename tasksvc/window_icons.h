#pragma once
// A window's icon as WM_GETICON answers it, asked without waiting on the window's program. A
// window of the asking thread answers at once. A window of another thread gets the question
// sent on, and its answer comes to the asking thread's message loop later: it is kept for the
// next question about that window, which is answered from it. Until then a question answers
// no icon, and a program that does not answer is asked again only every few seconds.
#include <windows.h>

// The window's icon (ICON_BIG or ICON_SMALL), which the window lends: null when it has none or
// has not answered yet.
HICON AskWindowIcon(HWND window, WPARAM which);
