/*
 * Starts other programs for tests, finds their top-level windows, drives them and reads how they
 * end. The RunningProgram constructor launches a program through StartProcess, keeps its process
 * handle and polls VisibleWindowsOf until enough windows show. Its destructor terminates the
 * process if it is still running. The free functions search windows by process or title, post
 * commands, probe whether a window's thread answers and read exit codes. WaitForExit and Running
 * both go through ExitCodeWithin.
 */
#include "running_program.h"

#include "child_process.h"

#include "device/programs/window_program.h"

namespace testprog {

namespace {

// A program showing dozens of windows on a machine busy with other tests may take this long.
constexpr DWORD kStartTimeoutMs = 30000;

// Carries the process id and the output vector through the single LPARAM that EnumWindows passes
// to its callback.
struct Search {
    DWORD pid;
    std::vector<HWND>* found;
};

// Returning TRUE every time keeps EnumWindows going through all top-level windows.
BOOL CALLBACK CollectWindow(HWND window, LPARAM param) {
    Search& search = *reinterpret_cast<Search*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search.pid && IsWindowVisible(window)) search.found->push_back(window);
    return TRUE;
}

}  // namespace

std::wstring BesideTest(const wchar_t* file) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    // Keeps the executable's path up to and including its last backslash and appends `file`, so
    // "pword.exe" names a file in the test program's folder.
    return folder.substr(0, folder.find_last_of(L'\\') + 1) + file;
}

std::vector<HWND> VisibleWindowsOf(DWORD pid) {
    std::vector<HWND> found;
    Search search = {pid, &found};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
    return found;
}

RunningProgram::RunningProgram(const std::wstring& program, const std::wstring& arguments,
                               size_t windows) {
    // The path is quoted so that blanks in it do not split it into arguments.
    std::wstring line = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};
    if (!StartProcess(program.c_str(), &line[0], FALSE, &startup, &info))
        return;
    process_.reset(info.hProcess);
    // Only the process handle is kept; the thread handle is not used.
    CloseHandle(info.hThread);
    pid_ = info.dwProcessId;
    const DWORD start = GetTickCount();
    // Polls every 20 ms for up to 30 s. It stops early if the program has exited. In both of those
    // cases started_ stays false.
    while (GetTickCount() - start < kStartTimeoutMs) {
        windows_ = VisibleWindowsOf(pid_);
        if (windows_.size() >= windows) {
            started_ = true;
            return;
        }
        if (!Running()) return;
        Sleep(20);
    }
}

RunningProgram::~RunningProgram() {
    if (process_ && Running()) {
        // The wait of up to 5 s lets the process end before the object is gone.
        TerminateProcess(process_.get(), 0);
        WaitForSingleObject(process_.get(), 5000);
    }
}

HWND RunningProgram::WindowTitled(const std::wstring& title) const {
    for (HWND window : windows_) {
        wchar_t text[256] = {};
        // Titles are compared in full, up to 255 characters.
        GetWindowTextW(window, text, 256);
        if (title == text) return window;
    }
    return nullptr;
}

RunningPrograms StartProgramsWithWindows(int windows, int programs,
                                         const std::wstring& titlePrefix) {
    RunningPrograms started;
    // Example: 7 windows over 2 programs gives 3 each. pword.exe shows titles 1 to 3 and
    // pnotes.exe shows 4 to 6; the seventh is not asked for.
    const int each = windows / programs;
    for (int p = 0; p < programs; ++p) {
        std::wstring titles;
        for (int w = 1; w <= each; ++w)
            titles += L"\"" + titlePrefix + L" " + std::to_wstring(p * each + w) + L"\" ";
        started.push_back(std::make_unique<RunningProgram>(
            BesideTest(p % 2 ? L"pnotes.exe" : L"pword.exe"), titles, static_cast<size_t>(each)));
        // Returning an empty list destroys the programs already started, and their destructors end
        // them.
        if (!started.back()->started()) return {};
    }
    return started;
}

DWORD RunningProgram::WaitForExit(DWORD ms) const {
    // Answers 0 when no process was started.
    if (!process_) return 0;
    return ExitCodeWithin(process_.get(), ms);
}

HWND WaitForWindow(DWORD pid, const std::wstring& title, DWORD ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        for (HWND window : WindowsTitled(title)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (pid == 0 || owner == pid) return window;
        }
        // The timeout is checked after a search, so `ms` of 0 still searches once.
        if (GetTickCount() - start >= ms) return nullptr;
        Sleep(20);
    }
}

std::vector<HWND> WindowsTitled(const std::wstring& title) {
    std::vector<HWND> found;
    // Walks every top-level window in z-order, of any process.
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        if (!IsWindowVisible(window)) continue;
        wchar_t text[256] = {};
        GetWindowTextW(window, text, 256);
        if (title == text) found.push_back(window);
    }
    return found;
}

// The high word of wParam is 0, as a menu or button command sends it.
void PostCommand(HWND window, UINT id) { PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

void StopAnswering(HWND window, DWORD ms) {
    SendMessageW(window, kStopAnsweringMessage, ms, 0);
}

bool Answers(HWND window, DWORD ms) {
    DWORD_PTR result = 0;
    // SendMessageTimeoutW returns 0 when the thread does not handle the message within `ms`.
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, ms, &result) != 0;
}

raii::UniqueHandle ProcessOfWindow(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    // A pid of 0 means the window could not be resolved, and an empty handle is returned.
    if (pid == 0) return raii::UniqueHandle();
    return raii::UniqueHandle(
        OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
}

DWORD ExitCodeWithin(HANDLE process, DWORD ms) {
    // A null handle, a timeout or a failed wait all answer STILL_ACTIVE.
    if (!process || WaitForSingleObject(process, ms) != WAIT_OBJECT_0) return STILL_ACTIVE;
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    return code;
}

}  // namespace testprog
