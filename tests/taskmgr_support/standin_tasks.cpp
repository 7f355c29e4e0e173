/*
 * Starts standin_task.exe from the test program's own folder, keeps its process handle and pid,
 * then polls the top-level windows for a visible one of that process. The destructor ends the
 * process only while it still runs.
 */
#include "standin_tasks.h"

namespace {

struct Search {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FindWindowOf(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == search->pid && IsWindowVisible(window)) {
        search->found = window;
        // Returning FALSE stops EnumWindows at the first visible window of the process.
        return FALSE;
    }
    return TRUE;
}

}  // namespace

StandInTask::StandInTask(const std::wstring& title, bool ignoreClose) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring program = self;
    // If the path held no backslash, npos + 1 wraps to 0 and only the program name remains.
    program = program.substr(0, program.rfind(L'\\') + 1) + L"standin_task.exe";
    std::wstring command = L"\"" + program + L"\" \"" + title + L"\"";
    if (ignoreClose) command += L" --ignore-close";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(program.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info))
        return;
    process_.reset(info.hProcess);
    CloseHandle(info.hThread);
    pid_ = info.dwProcessId;
    WaitForInputIdle(info.hProcess, 10000);
    // At most 500 tries 20 ms apart, about 10 s in all; window_ stays null if no visible window
    // shows up.
    for (int i = 0; i < 500 && !window_; ++i) {
        Search search{pid_, nullptr};
        EnumWindows(&FindWindowOf, reinterpret_cast<LPARAM>(&search));
        window_ = search.found;
        if (!window_) Sleep(20);
    }
}

StandInTask::~StandInTask() {
    if (process_ && Running()) {
        TerminateProcess(process_.get(), 1);
        WaitForSingleObject(process_.get(), 5000);
    }
}
