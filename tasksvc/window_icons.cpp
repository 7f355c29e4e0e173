#include "window_icons.h"

#include <iterator>
#include <map>
#include <utility>

#include "owners/raii.h"

namespace {

// A question not answered within this long is sent again.
constexpr DWORD kAskAgainAfterMs = 10000;
// Windows remembered at most: answers of windows that are gone are forgotten beyond this.
constexpr size_t kMostWindows = 256;

struct Answer {
    DWORD process = 0;  // a window handle may come back for another program's window
    bool pending = true;
    DWORD askedAt = 0;
    HICON icon = nullptr;
};

// Shared by the asking threads and the answers that come to them; the lock is never held
// across a call to a window.
struct Answers {
    raii::CriticalSection lock;
    std::map<std::pair<HWND, WPARAM>, Answer> byWindow;
};

Answers& State() {
    static Answers answers;
    return answers;
}

void CALLBACK TakeAnswer(HWND window, UINT, ULONG_PTR which, LRESULT result) {
    Answers& state = State();
    raii::Lock hold(state.lock);
    const auto found = state.byWindow.find({window, static_cast<WPARAM>(which)});
    if (found == state.byWindow.end()) return;
    found->second.pending = false;
    found->second.icon = reinterpret_cast<HICON>(result);
}

// The answers of windows that are gone, forgotten once there are many.
void ForgetGoneWindows(Answers& state) {
    if (state.byWindow.size() < kMostWindows) return;
    for (auto it = state.byWindow.begin(); it != state.byWindow.end();)
        it = IsWindow(it->first.first) ? std::next(it) : state.byWindow.erase(it);
}

}  // namespace

HICON AskWindowIcon(HWND window, WPARAM which) {
    DWORD process = 0;
    const DWORD thread = GetWindowThreadProcessId(window, &process);
    if (thread == 0) return nullptr;
    if (thread == GetCurrentThreadId())
        return reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, which, 0));

    Answers& state = State();
    const auto key = std::make_pair(window, which);
    {
        raii::Lock hold(state.lock);
        const auto found = state.byWindow.find(key);
        if (found != state.byWindow.end() && found->second.process == process) {
            const Answer& answer = found->second;
            if (!answer.pending) return answer.icon;
            if (GetTickCount() - answer.askedAt < kAskAgainAfterMs) return nullptr;
        }
        ForgetGoneWindows(state);
        Answer asked;
        asked.process = process;
        asked.askedAt = GetTickCount();
        state.byWindow[key] = asked;
    }
    // The answer calls back into this library, whichever object asked: the library stays
    // loaded for the process's life once a question is out.
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<const wchar_t*>(&TakeAnswer), &self);
    if (!SendMessageCallbackW(window, WM_GETICON, which, 0, TakeAnswer, which)) {
        // Not sent (the window has gone meanwhile): nothing will answer.
        raii::Lock hold(state.lock);
        state.byWindow.erase(key);
    }
    return nullptr;
}
