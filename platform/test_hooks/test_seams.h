#pragma once
// Points where a test takes the place of the person at the phone. With no hook installed the
// calls behave as on the device; a test installs hooks in its own process only.
#include <windows.h>

#include <functional>

namespace seams {

// Message boxes: a hook answers in place of the person (IDYES, IDNO, IDOK, ...).
using MessageBoxHook = std::function<int(HWND owner, const wchar_t* text, const wchar_t* caption,
                                         UINT type)>;
void SetMessageBoxHook(MessageBoxHook hook);
int ShowMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);

// Fixed waits (the pauses between registry writes and broadcasts, retry delays): a test
// shortens them by a divisor; 1 keeps them as they are. Unless a test of the process sets it,
// the divisor is the device state's "WaitDivisor" (default 1), read once.
void SetWaitDivisor(DWORD divisor);
void Wait(DWORD milliseconds);
// The length of such a wait after the divisor, for waits that also end early on an event
// and for bounded waits on a thread.
DWORD Scaled(DWORD milliseconds);

// Program starts: a hook records them in place of starting a process. It gets the program's
// path and the full command line that would be run, fills `info` as it likes and returns the
// result, setting the last error when it reports failure. An empty hook removes it.
using ProgramStartHook = std::function<BOOL(const wchar_t* applicationPath,
                                            const wchar_t* commandLine,
                                            PROCESS_INFORMATION* info)>;
void SetProgramStartHook(ProgramStartHook hook);
bool HasProgramStartHook();
BOOL StartProgram(const wchar_t* applicationPath, const wchar_t* commandLine,
                  PROCESS_INFORMATION* info);

// File writes that must leave a file whole or not at all (the settings export): a hook plays
// the disk, for example one that fills up halfway through a write. It takes WriteFile's
// arguments and answers as WriteFile does; an empty hook removes it.
using FileWriteHook =
    std::function<BOOL(HANDLE file, const void* data, DWORD bytes, DWORD* written)>;
void SetFileWriteHook(FileWriteHook hook);
BOOL WriteFileData(HANDLE file, const void* data, DWORD bytes, DWORD* written);

}  // namespace seams
