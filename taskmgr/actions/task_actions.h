#pragma once
// What the person does to the task manager's panel, over its model: keys, taps and the action
// key move the selection and the press state (TaskManagerCore::pressState); the open view's
// buttons switch to a program or close it, all others or all of them; the Alt+Tab button
// brings the next program forward. A tap finds its cell where the last paint put it (each
// row's `hit`, the model's panel rectangle). Everything runs on the host's thread.
#include <windows.h>

#include "task_manager_core.h"

class TaskActions {
public:
    explicit TaskActions(TaskManagerCore& core) : core_(core) {}
    TaskActions(const TaskActions&) = delete;
    TaskActions& operator=(const TaskActions&) = delete;

    // A key event: S_OK when the key was used, S_FALSE when the host should move on.
    HRESULT KeyDown(UINT key);
    // The action key: opens, switches or closes the view of the selected row.
    void SelectedAction();
    // A tap (action 0 pen down, 1 pen up) or the Alt+Tab hot key (action 2, x its
    // identifier): S_OK when it was used, S_FALSE when not.
    HRESULT ClickDispatch(int x, int y, int action);
    void LeftPress();
    void RightPress();
    HRESULT MoveUp();
    HRESULT MoveDown();

    int ActivateSelected();
    int ClosePrograms();
    int BringTaskForward(TaskRow& row);
    int PostTaskClose(TaskRow& row);
    HRESULT StopTask(TaskRow& row);
    // Procrun with an empty command line: the options dialog.
    void RunUiProgram();

    // Alt+Tab: 1 when it switched, 0 while the options dialog captures a key (a ComError
    // when the captured key cannot be stored).
    int SwitchToNextTask();
    int IsKeyCaptureActive();
    void SelectForegroundTask();

private:
    // The selected cell's neighbour above (-1) or below (1), reached as a tap.
    HRESULT MoveVertically(int direction);
    TaskManagerCore& core_;
};
