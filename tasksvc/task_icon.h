#pragma once
// The icon of a task: from the file the name cache names (or the registry task caches while
// the scan runs), else from the program's own file, else from its window. Every handle
// handed out is a new icon that the caller destroys.
#include <windows.h>

#include "task_state.h"

// The window's own icons are asked without waiting on its program (window_icons.h): a window
// of another thread that has not answered yet gives none.
// S_OK with the icon (null when no source has one); E_POINTER for a null `icon`; a failing
// name-cache question ends the request with its code. Updates the task's MultiProcessName
// and IsIconInProgress.
HRESULT TaskIcon(TaskState& task, bool small, HICON* icon);
