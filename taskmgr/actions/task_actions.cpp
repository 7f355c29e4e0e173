// Switching to a program, closing one, all others or all of them, and the options program.
#include "task_actions.h"

#include "program_start.h"

int TaskActions::ActivateSelected() {
    const int selection = core_.selection();
    if (selection == 0) {
        RunUiProgram();
        return 1;
    }
    if (selection < 0 || selection >= static_cast<int>(core_.rows().size())) return 0;
    return BringTaskForward(*core_.rows()[selection]);
}

int TaskActions::ClosePrograms() {
    const auto& rows = core_.rows();
    const int count = static_cast<int>(rows.size());
    const int selection = core_.selection();
    if (selection == 0) {
        // Every window is asked to close first, then each program is ended unless it closes
        // (the services wait for it, off this thread). A program that could not be asked or
        // ended stays on the grid, which is what the person sees of it.
        for (int i = count - 1; i >= 1; --i)
            if (core_.IsTaskShown(*rows[i])) PostTaskClose(*rows[i]);
        for (int i = count - 1; i >= 1; --i)
            if (core_.IsTaskShown(*rows[i])) StopTask(*rows[i]);
        return 1;
    }
    if (selection < 0 || selection >= count) return 0;
    const int press = core_.pressState();
    if (press >= 1 && press <= 5) {
        StopTask(*rows[selection]);
        return 1;
    }
    for (int i = count - 1; i >= 1; --i)
        if (i != selection && core_.IsTaskShown(*rows[i])) StopTask(*rows[i]);
    return 1;
}

int TaskActions::BringTaskForward(TaskRow& row) {
    if (!row.task) return 0;
    return CheckCom(row.task->Maximize()) == S_OK ? 1 : 0;
}

int TaskActions::PostTaskClose(TaskRow& row) {
    if (!row.task || !row.window || row.window == reinterpret_cast<HWND>(-1)) return 0;
    // A window handle outlives its window and may come back for another program's: only the
    // row's own process is asked to close.
    DWORD owner = 0;
    if (!GetWindowThreadProcessId(row.window, &owner) || owner != row.processId) return 0;
    return PostMessageW(row.window, WM_CLOSE, 0, 0) ? 1 : 0;
}

HRESULT TaskActions::StopTask(TaskRow& row) {
    if (!row.task) return 0;
    return CheckCom(row.task->Terminate());
}

void TaskActions::RunUiProgram() {
    SettingsKey installKey(L"TaskManager", L"MovarinTaskManager");
    StartedProgram started;
    // A failure has been shown to the person in a message box: nothing is left to tell.
    static_cast<void>(RunInstalledProgramOrReport(installKey, L"Procrun.exe", L"", &started));
}
