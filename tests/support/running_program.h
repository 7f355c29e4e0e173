#pragma once
// A program of bin\ started by a test: a stand-in windowed program
// (platform/device/programs/window_program.cpp) waited for until its windows show, or any
// other (an opener) not waited for. It is killed when the object goes, unless it ended before.
// Beside it: finding a window by its process and title, posting a command, reading an exit
// code.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "owners/raii.h"

namespace testprog {

// A file beside the test program ("pword.exe").
std::wstring BesideTest(const wchar_t* file);

class RunningProgram {
public:
    // Starts `program` (a path) with `arguments` (for the stand-in, window titles and options)
    // and waits up to 10 s until it shows `windows` visible top-level windows; with 0 it does
    // not wait. started() is false when it did not start or show them. The command line is
    // the quoted path, a blank and the arguments, as the suite starts its programs.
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

using RunningPrograms = std::vector<std::unique_ptr<RunningProgram>>;

// Stand-in programs, pword.exe and pnotes.exe in turn, that together show `windows` titled
// windows ("<titlePrefix> 1" on), as many in each of `programs`; empty when one did not start.
RunningPrograms StartProgramsWithWindows(int windows, int programs,
                                         const std::wstring& titlePrefix);

// The visible top-level windows of process `pid`.
std::vector<HWND> VisibleWindowsOf(DWORD pid);

// A visible top-level window of process `pid` (0: of any process) whose text is `title`,
// waited for up to `ms`; null when none showed.
HWND WaitForWindow(DWORD pid, const std::wstring& title, DWORD ms);
// The visible top-level windows of every process whose text is `title`.
std::vector<HWND> WindowsTitled(const std::wstring& title);
// A command as a button, a soft key or a menu of `window` sends it (WM_COMMAND, code 0).
void PostCommand(HWND window, UINT id);
// Makes the stand-in program of `window` stop reading its messages for `ms` (INFINITE: until
// it is ended); returns once it has stopped.
void StopAnswering(HWND window, DWORD ms);
// Whether the program of `window` answers a message within `ms`.
bool Answers(HWND window, DWORD ms);
// The process that owns `window`, opened to wait for it and read its exit code.
raii::UniqueHandle ProcessOfWindow(HWND window);
// Its exit code once it ended within `ms`, else STILL_ACTIVE.
DWORD ExitCodeWithin(HANDLE process, DWORD ms);

}  // namespace testprog
