// Every test program fails a test in which a fault was raised, even one that Wine caught and
// let pass inside a window procedure. The probes below are run in a child run of this same
// program, whose result is the thing checked.
#include <child_process.h>
#include <gtest/gtest.h>
#include <owners/raii.h>

#include <stdexcept>
#include <string>

namespace {

// An address that faults when written: a page reserved without access. The compiler cannot
// see through it, so the store is really made.
volatile int* NoAccessPage() {
    return static_cast<volatile int*>(VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS));
}

constexpr UINT kFaultMessage = WM_APP;
constexpr UINT kQuietMessage = WM_APP + 1;

// GWLP_USERDATA 1: the window faults at every paint, once it has validated itself.
LRESULT CALLBACK ProbeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kFaultMessage: *NoAccessPage() = 1; return 1;
        case kQuietMessage: return 2;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(window, &ps);
            EndPaint(window, &ps);
            if (GetWindowLongPtrW(window, GWLP_USERDATA) == 1) *NoAccessPage() = 1;
            return 0;
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

raii::UniqueWindow ProbeWindow(bool faultWhilePainting) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = ProbeWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"FaultProbeWindow";
    RegisterClassW(&wc);
    raii::UniqueWindow window(CreateWindowExW(0, wc.lpszClassName, L"probe", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                              nullptr, nullptr, wc.hInstance, nullptr));
    if (window) SetWindowLongPtrW(window.get(), GWLP_USERDATA, faultWhilePainting ? 1 : 0);
    return window;
}

// Paints the window now: Wine sends WM_PAINT through its own callback, which catches a fault.
void PaintNow(HWND window) {
    ShowWindow(window, SW_SHOWNOACTIVATE);
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
}

// ---- The probes: disabled, so that only a child run that names them runs them. ----

TEST(DISABLED_Probe, AccessViolationWhilePainting) {
    raii::UniqueWindow window = ProbeWindow(true);
    ASSERT_TRUE(window);
    // Wine logs "ignoring exception" and goes on: nothing here would fail.
    PaintNow(window.get());
}

TEST(DISABLED_Probe, QuietPainting) {
    raii::UniqueWindow window = ProbeWindow(false);
    ASSERT_TRUE(window);
    PaintNow(window.get());
    EXPECT_EQ(2, SendMessageW(window.get(), kQuietMessage, 0, 0));
}

TEST(DISABLED_Probe, AccessViolationInASentMessage) {
    raii::UniqueWindow window = ProbeWindow(false);
    ASSERT_TRUE(window);
    SendMessageW(window.get(), kFaultMessage, 0, 0);
}

TEST(DISABLED_Probe, CaughtCppExceptionAndDebugOutput) {
    // Neither is a fault: a C++ exception handled by the program, and the exception that
    // carries debug output to a debugger.
    try {
        throw std::runtime_error("handled");
    } catch (const std::runtime_error&) {
    }
    OutputDebugStringW(L"probe\n");
}

// ---- The checks ----

ChildRun RunProbe(const char* name) {
    wchar_t exe[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring arguments = L"--gtest_also_run_disabled_tests --gtest_filter=DISABLED_Probe.";
    for (const char* p = name; *p; ++p) arguments += static_cast<wchar_t>(*p);
    return RunChild(exe, arguments, 30000);
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(FaultWatch, FailsTheTestInWhichAFaultWasSwallowedAndOnlyThat) {
    const struct {
        const char* probe;
        bool fails;
        const char* verdict;  // the line the child run prints for the probe; null: none
    } cases[] = {
        // The run goes on after the fault: the test is failed when it ends.
        {"AccessViolationWhilePainting", true, "[  FAILED  ] "},
        {"QuietPainting", false, "[       OK ] "},  // the same window without the fault
        // Wine lets this one through to the top: the run ends there, naming the fault, in
        // place of a debugger that waits for a person.
        {"AccessViolationInASentMessage", true, nullptr},
        {"CaughtCppExceptionAndDebugOutput", false, "[       OK ] "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.probe);
        const ChildRun run = RunProbe(c.probe);
        if (c.verdict) {
            EXPECT_TRUE(Contains(run.output, c.verdict + std::string("DISABLED_Probe.") + c.probe)) << run.output;
        }
        if (c.fails) {
            EXPECT_NE(0u, run.exitCode);
            EXPECT_NE(~0u, run.exitCode) << "the child run did not end";
            // Which fault and where, for the person reading the failure.
            EXPECT_TRUE(Contains(run.output, "access violation (C0000005)")) << run.output;
            EXPECT_TRUE(Contains(run.output, "fault_watch_test.exe+0x")) << run.output;
            EXPECT_TRUE(Contains(run.output, ", writing ")) << run.output;
        } else {
            EXPECT_EQ(0u, run.exitCode) << run.output;
            EXPECT_FALSE(Contains(run.output, "fault(s)")) << run.output;
        }
    }
}

}  // namespace
