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

// `message` sent to every top-level window (HWND_BROADCAST) by a short-lived thread of its own,
// so that the caller goes on at once: each window gets it when its program reads its messages,
// and one whose program does not within 5 s, or has stopped answering, is passed over. The
// parameters must not point into the caller's memory. False when no thread could be made:
// nothing was sent.
bool BroadcastNoWait(UINT message, WPARAM wParam, LPARAM lParam);
