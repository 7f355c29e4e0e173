#pragma once
// Text through the clipboard for the dialogs' paste and copy commands.
#include <windows.h>

#include <string>

// The clipboard's text, Unicode first so that no character is lost to the code page; plain
// text only when no Unicode form is offered. False when there is none or it cannot be read.
bool ClipboardText(HWND owner, std::wstring* text);
// Puts `text` on the clipboard as Unicode text, replacing what was there. False when the
// clipboard cannot be opened or the copy cannot be made.
bool PutClipboardText(HWND owner, const std::wstring& text);
