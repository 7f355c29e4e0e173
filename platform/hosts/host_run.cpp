#include "host_run.h"

#include "test_hooks/fault_watch.h"
#include "window_capture.h"

#include <owners/raii.h>

#include <cstdio>

namespace {

constexpr wchar_t kClockClass[] = L"StandInHostClock";
constexpr UINT_PTR kClockTimer = 1;
constexpr UINT kTickMs = 10;
// Posted to the clock behind a step's own messages: when it arrives, they have been handled.
constexpr UINT kStepHandled = WM_APP + 1;

// Wrap-safe: has `now` reached `at`?
bool Reached(DWORD now, DWORD at) { return static_cast<LONG>(now - at) >= 0; }

// The window that a key pressed now reaches: the focus when it lies in another top-level
// window of this thread (a dialog, a message box), else the screen itself.
HWND KeyTarget(HWND screen) {
    HWND focus = GetFocus();
    if (!focus) return screen;
    HWND top = GetAncestor(focus, GA_ROOT);
    if (top == screen || GetWindowThreadProcessId(top, nullptr) != GetCurrentThreadId()) return screen;
    return focus;
}

void PostKey(HWND window, UINT key) {
    PostMessageW(window, WM_KEYDOWN, key, 1);
    PostMessageW(window, WM_KEYUP, key, 0xC0000001);
}

void PostTap(HWND window, POINT point) {
    HWND target = window;
    POINT local = point;
    for (;;) {
        HWND child = ChildWindowFromPointEx(target, local, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
        if (!child || child == target) break;
        MapWindowPoints(target, child, &local, 1);
        target = child;
    }
    const LPARAM at = MAKELPARAM(local.x, local.y);
    PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(target, WM_LBUTTONUP, 0, at);
}

// One run: the clock is a message-only window whose timer every loop of the thread
// dispatches, the screen's own and any modal one alike.
class HostRun {
public:
    HostRun(HostScreen& screen, const HostOptions& options)
        : screen_(screen), options_(options), start_(GetTickCount()), lastTick_(start_) {}

    int Run() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ClockProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kClockClass;
        RegisterClassW(&wc);
        clock_.reset(CreateWindowExW(0, kClockClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, this));
        if (clock_) SetTimer(clock_.get(), kClockTimer, kTickMs, nullptr);

        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
            // Timer messages come only when nothing else waits: a window that never stops
            // asking to be painted must not hold the run past its end.
            if (Reached(GetTickCount(), lastTick_ + kTickMs)) Tick();
        }
        // Closed by hand: the picture of what is left.
        if (!ended_) End(false);
        clock_.reset();
        return result_;
    }

private:
    static LRESULT CALLBACK ClockProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* self = reinterpret_cast<HostRun*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self && message == WM_TIMER && wParam == kClockTimer) {
            self->Tick();
            return 0;
        }
        if (self && message == kStepHandled) {
            self->stepPending_ = false;
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    void Tick() {
        const DWORD now = GetTickCount();
        lastTick_ = now;
        if (ended_) {
            if (Reached(now, endedAt_ + kEndGraceMs)) {
                // A loop that does not give way to WM_QUIT: the picture is written, end here.
                fwprintf(stderr, L"the run's loops did not end within %lu ms of its end; stopping\n",
                         static_cast<unsigned long>(kEndGraceMs));
                fflush(stderr);
                ExitProcess(static_cast<UINT>(HostExitCode(L"host", result_)));
            }
            return;
        }
        const std::vector<ScriptStep>& steps = options_.script;
        if (!playing_ && (screen_.Settled() || Reached(now, start_ + kSettleLimitMs) || steps.empty())) {
            playing_ = true;
            nextStepAt_ = now;
        }
        // A tick can come between any two messages, so one may come before the step's own:
        // nothing goes on (no next step, no end that stops the plug-ins' events) until the
        // marker posted behind them arrives.
        if (stepPending_) return;
        if (playing_ && next_ < steps.size()) {
            if (!Reached(now, nextStepAt_)) return;
            const ScriptStep& step = steps[next_++];
            switch (step.kind) {
                case ScriptStep::Kind::Key: PostKey(KeyTarget(screen_.Window()), step.key); break;
                case ScriptStep::Kind::Tap: PostTap(screen_.Window(), step.point); break;
                case ScriptStep::Kind::Wait: break;
            }
            if (step.kind != ScriptStep::Kind::Wait && clock_)
                stepPending_ = PostMessageW(clock_.get(), kStepHandled, 0, 0) != FALSE;
            nextStepAt_ = now + (step.kind == ScriptStep::Kind::Wait ? step.ms : 0);
            return;
        }
        const bool scriptDone = playing_ && Reached(now, nextStepAt_);
        if (!scriptDone) return;
        const bool due = options_.hasRunMs ? Reached(now, start_ + options_.runMs) : options_.hasScript;
        if (due) End(true);
    }

    // The picture at the end, then nothing more for the plug-ins; WM_QUIT ends every loop.
    void End(bool quit) {
        ended_ = true;
        endedAt_ = GetTickCount();
        result_ = WritePicture();
        screen_.EndEvents();
        if (quit) PostQuitMessage(0);
    }

    int WritePicture() {
        if (options_.pngPath.empty()) return 0;
        PixelBuffer image;
        if (!CaptureScreen(screen_.Window(), &image) || !WritePng(options_.pngPath.c_str(), image)) {
            fwprintf(stderr, L"cannot write %ls\n", options_.pngPath.c_str());
            return 1;
        }
        return 0;
    }

    HostScreen& screen_;
    const HostOptions& options_;
    const DWORD start_;
    DWORD lastTick_ = 0;
    raii::UniqueWindow clock_;
    bool playing_ = false;
    bool stepPending_ = false;
    size_t next_ = 0;
    DWORD nextStepAt_ = 0;
    bool ended_ = false;
    DWORD endedAt_ = 0;
    int result_ = 0;
};

}  // namespace

int RunHostScreen(HostScreen& screen, const HostOptions& options) {
    HostRun run(screen, options);
    return run.Run();
}

int HostExitCode(const wchar_t* program, int runResult) {
    const LONG faults = faultwatch::Count();
    if (faults == 0) return runResult;
    fwprintf(stderr, L"%ls: %ld fault(s) were raised during the run and passed over by the system:\n%ls\n", program,
             static_cast<long>(faults), faultwatch::DescribeFrom(0).c_str());
    return 3;
}
