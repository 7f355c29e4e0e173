#pragma once
// The window titles that the tasks of this process have written to the title cache, by
// window. The task manager gets new task objects at every change of the window set, so a
// task object's own memory ends with its walk; this one outlives the walks.
#include <windows.h>

#include <string>

namespace taskcache {

// Whether `title` is new for the window `window` of process `pid`: true the first time and
// whenever the window's title differs from the one noted last; it is then noted. Windows that
// have gone are forgotten as the record grows.
bool NoteWindowTitle(HWND window, DWORD pid, const std::wstring& title);

}  // namespace taskcache
