#include "fault_listener.h"

#include <fault_watch.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "device_section.h"

namespace {

// MOVARIN_PHONE_SCREEN=WxH@DPI runs the program on a phone with that screen (ctest runs the
// dialog tests once more so, at 480x640@192): the device's "Display" width, height and density.
void SetPhoneScreen() {
    const char* screen = std::getenv("MOVARIN_PHONE_SCREEN");
    unsigned width = 0, height = 0, dpi = 0;
    if (!screen || std::sscanf(screen, "%ux%u@%u", &width, &height, &dpi) != 3) return;
    const device::Section display(L"Display");
    display.WriteDword(L"ScreenWidth", width);
    display.WriteDword(L"ScreenHeight", height);
    display.WriteDword(L"Dpi", dpi);
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything runs: a fault that Wine swallows inside a window procedure must still
    // fail the test it happened in.
    faultwatch::Start();
    SetPhoneScreen();
    testing::InitGoogleTest(&argc, argv);
    // Appended after the printer, so it hears of a test's end first and its failure is printed.
    auto* listener = new FaultListener;
    testing::UnitTest::GetInstance()->listeners().Append(listener);
    const int result = RUN_ALL_TESTS();
    const LONG outside = listener->Unclaimed();
    if (outside > 0) {
        fwprintf(stderr, L"%ld fault(s) were raised outside any test:\n%ls\n", static_cast<long>(outside),
                 listener->DescribeUnclaimed().c_str());
        return 1;
    }
    return result;
}
