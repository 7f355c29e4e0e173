#pragma once
// A stand-in windowed program (platform/device/programs/window_program.cpp) started by a
// test and waited for until its windows show; it is killed when the object goes, unless it
// ended before.
#include <windows.h>

#include <string>
#include <vector>

#include "raii.h"

namespace testprog {

// A file beside the test program ("pword.exe").
std::wstring BesideTest(const wchar_t* file);

class RunningProgram {
public:
    // Starts `program` (a path) with `arguments` (window titles and options, see the
    // program) and waits up to 10 s until it shows `windows` visible top-level windows.
    // started() is false when it did not.
    RunningProgram(const std::wstring& program, const std::wstring& arguments,
                   size_t windows = 1);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool started() const { return started_; }
    DWORD pid() const { return pid_; }
    HANDLE process() const { return process_.get(); }
    // Its visible top-level windows when it started, in no particular order.
    const std::vector<HWND>& windows() const { return windows_; }
    HWND window() const { return windows_.empty() ? nullptr : windows_[0]; }
    // The first of its windows with this text; null when none.
    HWND WindowTitled(const std::wstring& title) const;

    // Waits for the program to end; its exit code, or STILL_ACTIVE when it did not end
    // within `ms`.
    DWORD WaitForExit(DWORD ms) const;
    bool Running() const { return WaitForExit(0) == STILL_ACTIVE; }

private:
    raii::UniqueHandle process_;
    DWORD pid_ = 0;
    std::vector<HWND> windows_;
    bool started_ = false;
};

// The visible top-level windows of process `pid`.
std::vector<HWND> VisibleWindowsOf(DWORD pid);

}  // namespace testprog
