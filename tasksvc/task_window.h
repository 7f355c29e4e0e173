#pragma once
// What a task does with its program's window and process: its title, bringing it forward,
// hiding it and ending it.
#include <windows.h>

#include "task_state.h"

// S_OK with the title: the window's text, else the cached title, else the executable name,
// else what the name cache's GetName gives (possibly null). E_POINTER for a null `title`.
HRESULT TaskTitle(TaskState& task, BSTR* title);

// Neither waits on the task's program: a program that does not answer now is brought forward
// or hidden once it answers again. Maximize brings forward what the window's thread runs, a
// dialog over the window included (CeBringRunningDialogForward). S_FALSE without a window.
HRESULT MaximizeTask(const TaskState& task);
// E_FAIL without a window.
HRESULT MinimizeTask(const TaskState& task);

// How long a program has to close its window before it is ended.
constexpr int kCloseWaitRounds = 10;
constexpr DWORD kCloseWaitStepMs = 100;

// Asks the program to close its window and ends its process when the window is still there
// about a second later (exit code 1). It returns at once: a thread of its own waits for the
// program. S_OK when the program is on its way to end, also when the window no longer belongs
// to the task's process (the program has ended before); S_FALSE without window or process,
// or when the process cannot be ended (it may still close its window by itself).
HRESULT TerminateTask(const TaskState& task);
