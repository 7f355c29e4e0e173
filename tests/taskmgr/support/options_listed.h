#pragma once
// The task manager's options dialog shows first and lists its programs on its first tick: a
// test that looks at the list waits for that step.
#include <windows.h>
#include <commctrl.h>

#include "message_pump.h"
#include "task_dialog_ids.h"

// True once `dialog` has listed its programs within `ms`: its list holds rows, or went hidden
// for want of any.
inline bool WaitForProgramsListed(HWND dialog, DWORD ms = 5000) {
    HWND list = GetDlgItem(dialog, IDC_TASK_EXCLUDED);
    return PumpUntil(ms, [&] { return !IsWindowVisible(list) || ListView_GetItemCount(list) > 0; });
}
