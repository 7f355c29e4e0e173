#pragma once
// Driving the dialer's dialogs from a test, run modally by RunModal: by messages, as a person's
// taps and keys would.
#include <windows.h>

#include <functional>
#include <string>

#include "run_modal.h"
#include "shown_text.h"

inline void Click(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
inline void Command(HWND dialog, int id) { SendMessageW(dialog, WM_COMMAND, id, 0); }

