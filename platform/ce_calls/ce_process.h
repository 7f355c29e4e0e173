#pragma once
// Program start as the target has it: CreateProcess there takes the program's path and its
// arguments alone, with no command line that repeats the program. On desktop Win32 the
// program's path is the application name and the command line is built from the quoted path
// followed by the arguments, so the arguments can neither split a path with spaces nor name
// another program.
#include <windows.h>

#include <string>

// The desktop command line for a program path and its arguments: "path" arguments. Empty when
// the path is empty or holds a quote (no Windows path does; such a text could close the quotes
// early).
std::wstring CeBuildCommandLine(const wchar_t* applicationPath, const wchar_t* arguments);

// Where the device looks for a program: a bare name ("tmail.exe", no folder and no drive) is
// found in \Windows; any other path is taken as it is.
std::wstring CeProgramPath(const wchar_t* applicationPath);

// Starts `applicationPath` with `arguments` (may be null) and no other options; fills `info`
// (process and thread handles belong to the caller). FALSE with the last error set on failure;
// ERROR_INVALID_NAME for a path that CeBuildCommandLine refuses. A bare program name is
// started from \Windows (CeProgramPath); a device path from where the device keeps its object
// store (device::FilePath). A program outside the device (device::OutsideDevice) fails with
// ERROR_FILE_NOT_FOUND, as a missing one does.
// A program-start hook installed through seams::SetProgramStartHook runs in place of the
// system call; it gets the program's device path (a bare name already found in \Windows).
BOOL CeCreateProcess(const wchar_t* applicationPath, const wchar_t* arguments,
                     PROCESS_INFORMATION* info);

// GetModuleFileName as the target takes it with a process handle in place of a module: the
// full path of the program that `process` runs (desktop Win32 only answers for modules of the
// calling process). Copies at most `size` - 1 characters and a NUL, as GetModuleFileName does,
// and returns the characters copied; `size` when the path was cut (ERROR_INSUFFICIENT_BUFFER);
// 0 on failure. The handle needs PROCESS_QUERY_LIMITED_INFORMATION.
DWORD CeGetModuleFileName(HANDLE process, wchar_t* fileName, DWORD size);
