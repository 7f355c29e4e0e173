#pragma once
// The shell's execute as the target has it. The file and the folder are named from the root
// of the phone's object store ("\Windows\cprog.exe"); the stand-in opens them where the
// device keeps that store. As on the phone, a bare name ("tmail.exe") is looked for in
// \Windows and a relative path ("Apps\x.exe") from the root. The parameters travel apart
// from the file, so they can never change which file is opened.
#include <windows.h>
#include <shellapi.h>

#include <functional>

// Opens `info` as ShellExecuteEx does. A file or folder outside the device
// (device::OutsideDevice) fails as a missing one does (ERROR_FILE_NOT_FOUND, SE_ERR_FNF;
// ERROR_PATH_NOT_FOUND, SE_ERR_PNF), without the system's error box. A shell-execute hook
// installed through SetShellExecuteHook runs in place of the system call and sees the record
// as the caller filled it.
BOOL CeShellExecuteEx(SHELLEXECUTEINFOW* info);

namespace seams {
// Records or answers shell executes in place of the system; an empty hook removes it.
using ShellExecuteHook = std::function<BOOL(SHELLEXECUTEINFOW* info)>;
void SetShellExecuteHook(ShellExecuteHook hook);
}  // namespace seams
