// The phone's screen size and its shell window, as the target's calls answer them.
#include <gtest/gtest.h>

#include "ce_calls/ce_system.h"
#include "ce_calls/ce_window.h"
#include "device_state/device_section.h"
#include "owners/raii.h"

namespace {

// A cleared Display section gives 240 by 320. ScreenWidth and ScreenHeight replace those defaults.
// Any other metric is passed through to GetSystemMetrics.
TEST(StandInScreen, SizeComesFromTheDisplayGroup) {
    device::Section display(L"Display");
    display.Clear();
    EXPECT_EQ(240, CeGetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(320, CeGetSystemMetrics(SM_CYSCREEN));
    display.WriteDword(L"ScreenWidth", 176);
    display.WriteDword(L"ScreenHeight", 220);
    EXPECT_EQ(176, CeGetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(220, CeGetSystemMetrics(SM_CYSCREEN));
    // Other metrics are the machine's.
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), CeGetSystemMetrics(SM_CXICON));
    // The section is cleared again so later tests see the default size.
    display.Clear();
}

// RegisterClassW's result is not checked. A second registration of the same class fails, but the
// class stays registered, so the window is still created.
raii::UniqueWindow ScreenOfClass(const wchar_t* className) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = className;
    RegisterClassW(&wc);
    return raii::UniqueWindow(CreateWindowExW(0, className, L"", WS_POPUP, 0, 0, 240, 320,
                                              nullptr, nullptr, wc.hInstance, nullptr));
}

// With neither shell window present, the answer is the desktop's own window. A today screen
// becomes the answer, and a home screen takes over when both exist. Destroying both brings back
// GetDesktopWindow.
TEST(StandInShell, DesktopWindowIsTheRunningHomeOrTodayScreen) {
    EXPECT_EQ(GetDesktopWindow(), CeGetDesktopWindow());
    raii::UniqueWindow today = ScreenOfClass(kTodayScreenClass);
    ASSERT_TRUE(today);
    EXPECT_EQ(today.get(), CeGetDesktopWindow());
    raii::UniqueWindow home = ScreenOfClass(kHomeScreenClass);
    ASSERT_TRUE(home);
    EXPECT_EQ(home.get(), CeGetDesktopWindow());
    home.reset();
    today.reset();
    EXPECT_EQ(GetDesktopWindow(), CeGetDesktopWindow());
}

}  // namespace
