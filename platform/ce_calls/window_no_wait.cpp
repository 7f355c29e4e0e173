#include "ce_calls/window_no_wait.h"

#include <map>

#include "owners/raii.h"
#include "owners/worker_thread.h"

namespace {

constexpr DWORD kEnablerStackSize = 64 * 1024;
constexpr DWORD kBroadcasterStackSize = 64 * 1024;
// How long the broadcasting thread waits for each window's program.
constexpr UINT kBroadcastWaitMs = 5000;

bool OfThisThread(HWND window) {
    return GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

// The windows an enabling thread is working on, with the state last asked for. Its lock is
// never held across a call on a window.
struct PendingEnables {
    raii::CriticalSection lock;
    std::map<HWND, bool> wanted;
};

PendingEnables& Pending() {
    static PendingEnables pending;
    return pending;
}

// Runs on the enabling thread: makes the state last asked for, until no other is asked for.
void EnableUntilSettled(HWND window) {
    PendingEnables& pending = Pending();
    for (;;) {
        bool enable = false;
        {
            raii::Lock hold(pending.lock);
            enable = pending.wanted[window];
        }
        EnableWindow(window, enable);  // waits until the window's program answers
        raii::Lock hold(pending.lock);
        const auto found = pending.wanted.find(window);
        if (found == pending.wanted.end() || found->second == enable) {
            if (found != pending.wanted.end()) pending.wanted.erase(found);
            return;
        }
    }
}

}  // namespace

void ShowWindowNoWait(HWND window, int showCommand) {
    if (OfThisThread(window)) ShowWindow(window, showCommand);
    else ShowWindowAsync(window, showCommand);
}

void EnableWindowNoWait(HWND window, bool enable) {
    if (OfThisThread(window)) {
        EnableWindow(window, enable);
        return;
    }
    PendingEnables& pending = Pending();
    {
        raii::Lock hold(pending.lock);
        const auto found = pending.wanted.find(window);
        if (found != pending.wanted.end()) {
            found->second = enable;  // the thread at work makes it
            return;
        }
        // Reading the state asks nothing of the program.
        if ((IsWindowEnabled(window) != FALSE) == enable) return;
        pending.wanted[window] = enable;
    }
    raii::UniqueHandle thread =
        worker::CreateSuspended(kEnablerStackSize, [window] { EnableUntilSettled(window); });
    if (thread) {
        ResumeThread(thread.get());
        return;
    }
    raii::Lock hold(pending.lock);
    pending.wanted.erase(window);
}

bool BroadcastNoWait(UINT message, WPARAM wParam, LPARAM lParam) {
    raii::UniqueHandle thread = worker::CreateSuspended(kBroadcasterStackSize, [=] {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(HWND_BROADCAST, message, wParam, lParam, SMTO_ABORTIFHUNG,
                            kBroadcastWaitMs, &ignored);
    });
    if (!thread) return false;
    ResumeThread(thread.get());
    return true;
}
