#pragma once
// The icon of a task: from the file the name cache names (or the registry task caches while
// the scan runs), else from the program's own file, else from its window. Every handle
// handed out is a new icon that the caller destroys.
#include <windows.h>

#include "task_state.h"

// How long a window may take to answer WM_GETICON; a hung program gives no icon instead of
// stopping its caller.
constexpr UINT kWindowIconTimeoutMs = 250;

// S_OK with the icon (null when no source has one); E_POINTER for a null `icon`; a failing
// name-cache question ends the request with its code. Updates the task's MultiProcessName
// and IsIconInProgress.
HRESULT TaskIcon(TaskState& task, bool small, HICON* icon);
