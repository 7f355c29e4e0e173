#include "task_window.h"

#include <memory>
#include <vector>

#include "ce_calls/ce_window.h"
#include "owners/raii.h"
#include "recorded_titles.h"
#include "task_caches.h"
#include "ce_calls/window_no_wait.h"
#include "owners/worker_thread.h"

namespace {

constexpr int kTitleChars = 255;  // at most 254 characters of window text

}  // namespace

std::wstring WindowText(HWND window, int chars) {
    if (!window || window == reinterpret_cast<HWND>(-1)) return std::wstring();
    std::vector<wchar_t> text(chars, L'\0');
    const int length = GetWindowTextW(window, text.data(), chars);
    return length > 0 ? std::wstring(text.data(), length) : std::wstring();
}

HRESULT TaskTitle(TaskState& task, BSTR* title) {
    if (!title) return E_POINTER;
    *title = nullptr;
    try {
        std::wstring text;
        if (task.HasWindow()) {
            text = WindowText(task.WindowHandle(), kTitleChars);
            // Once per task object; and as the task manager gets new objects at every change
            // of the window set, a copy of a program, whose copies share the value, writes
            // its title only when it changed since the last walk (or the value holds none),
            // where the copies would otherwise overwrite it in turn at every walk. A title
            // that cannot be cached is only missing from a later look while the window has
            // no text; the title asked for now is the window's.
            if (!text.empty() && !task.titleRecorded) {
                if (taskcache::NoteWindowTitle(task.WindowHandle(), DWORD(task.pid), text))
                    static_cast<void>(taskcache::StoreTitle(task.Name(), text));
                else
                    static_cast<void>(taskcache::StoreMissingTitle(task.Name(), text));
                task.titleRecorded = true;
            }
        }
        if (text.empty()) text = taskcache::Title(task.Name());
        if (text.empty()) text = task.Name();
        if (!text.empty()) {
            *title = SysAllocString(text.c_str());
            return *title ? S_OK : E_FAIL;
        }
        // The cache's title, or none: a task always has a title to ask for, so a cache that
        // fails leaves it without one rather than failing the question.
        if (task.nameCache) static_cast<void>(task.nameCache->GetName(task.name.get(), title));
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT MaximizeTask(const TaskState& task) {
    if (!task.HasWindow()) return S_FALSE;
    // The owned pop-ups come with it, or the dialog it runs over itself; a program that does
    // not answer now does so later.
    CeBringRunningDialogForward(task.WindowHandle());
    return S_OK;
}

HRESULT MinimizeTask(const TaskState& task) {
    if (!task.HasWindow()) return E_FAIL;
    ShowWindowNoWait(task.WindowHandle(), SW_HIDE);
    EnableWindowNoWait(task.WindowHandle(), false);
    return S_OK;
}

namespace {

constexpr DWORD kCloserStackSize = 64 * 1024;

// Whether `window` is still there and still the window of process `pid`: a window handle
// outlives its window and may come back for another program's.
bool WindowOfProcess(HWND window, DWORD pid) {
    DWORD owner = 0;
    return IsWindow(window) && GetWindowThreadProcessId(window, &owner) && owner == pid;
}

// Runs on a closer thread of its own: gives the program about a second to close its window,
// then ends its process. Nobody waits for it: a kill that fails leaves the program running,
// which the next walk of the tasks shows.
void EndWhenNotClosed(HWND window, DWORD pid, const raii::UniqueHandle& process) {
    for (int i = 0; i < kCloseWaitRounds; ++i) {
        if (!WindowOfProcess(window, pid)) return;
        Sleep(kCloseWaitStepMs);
    }
    DWORD exitCode = 0;
    if (!GetExitCodeProcess(process.get(), &exitCode) || exitCode != STILL_ACTIVE) return;
    TerminateProcess(process.get(), 1);
}

}  // namespace

HRESULT TerminateTask(const TaskState& task) {
    if (task.pid == -1 || task.pid == 0 || !task.HasWindow()) return S_FALSE;
    const DWORD pid = static_cast<DWORD>(task.pid);
    const HWND window = task.WindowHandle();
    // The open handle keeps the process id from being given to another program while the
    // program is waited for, so the checks and the kill meet the same process.
    auto process = std::make_shared<raii::UniqueHandle>(OpenProcess(
        PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
    // A window of another process: the task's program has ended and its window handle (or
    // its process id) now names someone else, who must not be closed.
    if (!WindowOfProcess(window, pid)) return S_OK;
    PostMessageW(window, WM_CLOSE, 0, 0);
    // A process that cannot be opened cannot be ended: it closes or not by itself.
    if (!*process) return S_FALSE;
    // The wait for the program happens off the caller's thread, which is the home screen's.
    raii::UniqueHandle closer = worker::CreateSuspended(
        kCloserStackSize, [window, pid, process] { EndWhenNotClosed(window, pid, *process); });
    // Without a thread to wait on it, the program is left to close by itself.
    if (!closer) return S_FALSE;
    ResumeThread(closer.get());
    return S_OK;
}
