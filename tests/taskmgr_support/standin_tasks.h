#pragma once
// Running stand-in programs (standin_task.exe beside the test program), each with its window.
#include <windows.h>

#include <string>

#include "raii.h"

class StandInTask {
public:
    // Starts the program and waits up to 10 s for its window; `window()` is null on failure.
    explicit StandInTask(const std::wstring& title, bool ignoreClose = false);
    // Ends the program when it still runs.
    ~StandInTask();
    StandInTask(const StandInTask&) = delete;
    StandInTask& operator=(const StandInTask&) = delete;

    DWORD pid() const { return pid_; }
    HWND window() const { return window_; }
    HANDLE process() const { return process_.get(); }
    bool Running() const { return WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT; }
    // True when the program ended within `ms`.
    bool EndsWithin(DWORD ms) const { return WaitForSingleObject(process_.get(), ms) == WAIT_OBJECT_0; }

private:
    raii::UniqueHandle process_;
    DWORD pid_ = 0;
    HWND window_ = nullptr;
};
