#pragma once
// Window calls on another program's window that never wait on that program. ShowWindow,
// EnableWindow and SetWindowPos on a window of another thread wait until that thread reads
// its messages, which a program that has stopped answering never does. These return at once
// and leave the change to be made when the program answers again; on a window of the calling
// thread they act at once, as the plain calls do.
#include <windows.h>

// ShowWindow, asynchronous for a window of another thread.
void ShowWindowNoWait(HWND window, int showCommand);

// EnableWindow, made by a short-lived thread of its own for a window of another thread when
// the window's state differs. Of several calls for one window the last one asked for is the
// state it is left in.
void EnableWindowNoWait(HWND window, bool enable);
