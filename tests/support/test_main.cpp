#include "fault_listener.h"

#include <test_hooks/fault_watch.h>
#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
    // Before anything runs: a fault that Wine swallows inside a window procedure must still
    // fail the test it happened in.
    faultwatch::Start();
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
