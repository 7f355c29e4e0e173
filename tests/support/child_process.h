#pragma once
// Running a program of the test's own prefix and reading what it printed.
#include <windows.h>

#include <string>

struct ChildRun {
    DWORD exitCode = ~0u;  // ~0u: it could not be started or did not end in time
    std::string output;    // its standard output and standard error, as they came
};

// CreateProcessW, tried again a few times when Wine fails to start the process for reasons of
// its own (ERROR_INTERNAL_ERROR when the machine is busy with many parallel tests): a start the
// machine refused says nothing about the program under test.
BOOL StartProcess(const wchar_t* exe, wchar_t* commandLine, BOOL inheritHandles,
                  STARTUPINFOW* startup, PROCESS_INFORMATION* info);

// Runs `exe` with `arguments` and waits for it, `timeoutMs` at most; a program that takes
// longer is ended.
ChildRun RunChild(const std::wstring& exe, const std::wstring& arguments, DWORD timeoutMs);

// Runs a whole command line (a program of the build, or of the system when it names no folder)
// and waits for it, `timeoutMs` at most; its exit code, or ~0u when it could not start or did
// not end in time.
DWORD RunCommandLine(const std::wstring& commandLine, DWORD timeoutMs = 60000);
