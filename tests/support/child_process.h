#pragma once
// Running a program of the test's own prefix and reading what it printed.
#include <windows.h>

#include <string>

struct ChildRun {
    DWORD exitCode = ~0u;  // ~0u: it could not be started or did not end in time
    std::string output;    // its standard output and standard error, as they came
};

// Runs `exe` with `arguments` and waits for it, `timeoutMs` at most; a program that takes
// longer is ended.
ChildRun RunChild(const std::wstring& exe, const std::wstring& arguments, DWORD timeoutMs);
