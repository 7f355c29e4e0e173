#pragma once
// A window of another program, stood for by a thread of its own that makes it and reads its
// messages until the object goes. Between StopAnswering and AnswerAgain the thread reads none,
// as a program that has stopped answering.
#include <windows.h>

#include <thread>

#include "owners/raii.h"

class WindowElsewhere {
public:
    // A top-level WS_POPUP window of the registered class `className`.
    WindowElsewhere(const wchar_t* className, const wchar_t* title, DWORD style, bool enabled) {
        raii::UniqueHandle made(CreateEventW(nullptr, FALSE, FALSE, nullptr));
        thread_ = std::thread([&, className, title, style, enabled] {
            threadId_ = GetCurrentThreadId();
            window_ = CreateWindowExW(0, className, title, WS_POPUP | style, 0, 0, 50, 50, nullptr,
                                      nullptr, nullptr, nullptr);
            EnableWindow(window_, enabled);
            SetEvent(made.get());
            MSG msg;
            while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
                if (msg.message == kStopAnswering) {
                    SetEvent(stopped_.get());
                    WaitForSingleObject(answer_.get(), static_cast<DWORD>(msg.wParam));
                }
                DispatchMessageW(&msg);
            }
            DestroyWindow(window_);
        });
        WaitForSingleObject(made.get(), INFINITE);
    }
    ~WindowElsewhere() {
        AnswerAgain();
        PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        thread_.join();
    }
    WindowElsewhere(const WindowElsewhere&) = delete;
    WindowElsewhere& operator=(const WindowElsewhere&) = delete;

    HWND get() const { return window_; }
    // Reads no message until AnswerAgain, or until `ms` have passed.
    void StopAnswering(DWORD ms = INFINITE) {
        PostThreadMessageW(threadId_, kStopAnswering, ms, 0);
        WaitForSingleObject(stopped_.get(), INFINITE);
    }
    void AnswerAgain() { SetEvent(answer_.get()); }

private:
    static constexpr UINT kStopAnswering = WM_APP + 1;
    raii::UniqueHandle stopped_{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    raii::UniqueHandle answer_{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    DWORD threadId_ = 0;
    HWND window_ = nullptr;
    std::thread thread_;
};
