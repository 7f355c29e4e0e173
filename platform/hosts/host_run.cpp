#include "host_run.h"

#include "window_capture.h"

#include <cstdio>

namespace {

// False once WM_QUIT has been seen.
bool PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) return false;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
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

}  // namespace

int RunHostWindow(HWND window, const HostOptions& options) {
    const DWORD start = GetTickCount();
    DWORD nextStepAt = start;
    size_t next = 0;
    const std::vector<ScriptStep>& steps = options.script;

    while (PumpMessages()) {
        const DWORD now = GetTickCount();
        if (next < steps.size() && now - start >= nextStepAt - start) {
            const ScriptStep& step = steps[next++];
            switch (step.kind) {
                case ScriptStep::Kind::Key: PostKey(window, step.key); break;
                case ScriptStep::Kind::Tap: PostTap(window, step.point); break;
                case ScriptStep::Kind::Wait: break;
            }
            nextStepAt = now + (step.kind == ScriptStep::Kind::Wait ? step.ms : 0);
            continue;
        }
        const bool scriptDone = next >= steps.size();
        const DWORD elapsed = now - start;
        if (scriptDone && now - start >= nextStepAt - start) {
            if (options.hasRunMs ? elapsed >= options.runMs : options.hasScript) break;
        }
        DWORD timeout = INFINITE;
        if (!scriptDone || now - start < nextStepAt - start) timeout = nextStepAt - now;
        if (options.hasRunMs && elapsed < options.runMs && options.runMs - elapsed < timeout)
            timeout = options.runMs - elapsed;
        MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }

    if (options.pngPath.empty()) return 0;
    PixelBuffer image;
    if (!CaptureWindow(window, &image) || !WritePng(options.pngPath.c_str(), image)) {
        fwprintf(stderr, L"cannot write %ls\n", options.pngPath.c_str());
        return 1;
    }
    return 0;
}
