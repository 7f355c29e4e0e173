#pragma once
// A fake of the task services for the task manager's tests: the test sets the running
// programs, the memory numbers and the failures; the fake answers as the services' interfaces
// promise (a change of the program set makes the next BeginTasks answer S_OK and hands out a
// fresh task object per program, icons belong to the caller) and records what it was asked.
// FakeServicesScope installs it as the creation function of the services.
#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services_client.h"

// One running program as the fake reports it.
struct FakeProgram {
    LONG pid = 0;
    LONG window = 0;
    std::wstring name;
    std::wstring title;
    std::wstring multiProcessName;
    // The colour of the icons it gives (a fresh one per request), or CLR_INVALID for none.
    COLORREF iconColour = RGB(0x20, 0x60, 0xC0);
    // What Maximize answers; Terminate runs `onTerminate` when set and answers its result.
    HRESULT maximizeResult = S_OK;
    std::function<HRESULT()> onTerminate;

    // Recorded.
    int maximized = 0;
    int terminated = 0;
    int iconRequests = 0;
};
using FakeProgramPtr = std::shared_ptr<FakeProgram>;

FakeProgramPtr MakeProgram(LONG pid, LONG window, const std::wstring& name,
                           const std::wstring& title);

struct FakeServicesState {
    // The programs whose windows are shown; call ProgramsChanged after changing them.
    std::vector<FakeProgramPtr> programs;
    // Programs that GetTaskByExeName finds, by executable name (else a task with the name).
    std::map<std::wstring, FakeProgramPtr> installed;
    LONG totalBytes = 64 << 20;
    LONG freeBytes = 20 << 20;
    LONG percentFree = 31;
    bool scanning = false;  // the services' name scan runs

    // Failures: creation, and one call each.
    HRESULT createResult = S_OK;
    HRESULT memStatResult = S_OK;
    HRESULT beginResult = S_OK;

    // Recorded.
    int created = 0;
    int beginCalls = 0;
    int walks = 0;
    int byNameCalls = 0;  // GetTaskByExeName

    void ProgramsChanged() { changed = true; }
    bool changed = true;  // the first BeginTasks always finds a change
};

// Installs the fake as the services' creation function for its lifetime.
class FakeServicesScope {
public:
    FakeServicesScope();
    ~FakeServicesScope();
    FakeServicesScope(const FakeServicesScope&) = delete;
    FakeServicesScope& operator=(const FakeServicesScope&) = delete;

    FakeServicesState& operator*() { return *state_; }
    FakeServicesState* operator->() { return state_.get(); }

private:
    std::shared_ptr<FakeServicesState> state_;
};

// A square icon of one colour, owned by the caller.
HICON MakeSolidIcon(int size, COLORREF colour);
