// Switching to a program, closing one, all others or all of them, and the options program.
#include "task_manager_core.h"

#include "program_start.h"

int TaskManagerCore::ActivateSelected() {
    if (selection_ == 0) {
        RunUiProgram();
        return 1;
    }
    if (selection_ < 0 || selection_ >= static_cast<int>(rows_.size())) return 0;
    return BringTaskForward(*rows_[selection_]);
}

int TaskManagerCore::ClosePrograms() {
    const int count = static_cast<int>(rows_.size());
    if (selection_ == 0) {
        // Every window is asked to close first, then each program is waited for in turn.
        for (int i = count - 1; i >= 1; --i)
            if (IsTaskShown(*rows_[i])) PostTaskClose(*rows_[i]);
        for (int i = count - 1; i >= 1; --i)
            if (IsTaskShown(*rows_[i])) StopTask(*rows_[i]);
        return 1;
    }
    if (selection_ < 0 || selection_ >= count) return 0;
    if (press_ >= 1 && press_ <= 5) {
        StopTask(*rows_[selection_]);
        return 1;
    }
    for (int i = count - 1; i >= 1; --i)
        if (i != selection_ && IsTaskShown(*rows_[i])) StopTask(*rows_[i]);
    return 1;
}

int TaskManagerCore::BringTaskForward(TaskRow& row) {
    if (!row.task) return 0;
    return CheckCom(row.task->Maximize()) == S_OK ? 1 : 0;
}

int TaskManagerCore::PostTaskClose(TaskRow& row) {
    if (!row.task || !row.window || row.window == reinterpret_cast<HWND>(-1)) return 0;
    // A window handle outlives its window and may come back for another program's: only the
    // row's own process is asked to close.
    DWORD owner = 0;
    if (!GetWindowThreadProcessId(row.window, &owner) || owner != row.processId) return 0;
    PostMessageW(row.window, WM_CLOSE, 0, 0);
    return 1;
}

HRESULT TaskManagerCore::StopTask(TaskRow& row) {
    if (!row.task) return 0;
    return CheckCom(row.task->Terminate());
}

void TaskManagerCore::RunUiProgram() {
    SettingsKey installKey(L"TaskManager", L"MovarinTaskManager");
    StartedProgram started;
    RunInstalledProgramOrReport(installKey, L"Procrun.exe", L"", &started);
}
