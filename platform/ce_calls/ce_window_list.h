#pragma once
// The phone's list of top-level windows.
#include <windows.h>

// EnumWindows over the top-level windows the phone has, listed once and handed over as
// listed: unlike the desktop's EnumWindows it does not ask again whether each window still
// exists, which costs a call to the window manager per window. A window that has gone
// meanwhile reads a style of 0. Left out are the message-only windows and Wine's default IME
// windows, one per thread that made a window, which never show and which the phone does not
// have; a window's class is asked once, when it is first listed.
BOOL WINAPI CeEnumWindows(WNDENUMPROC take, LPARAM param);
