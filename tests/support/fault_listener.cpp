/*
 * Counts faults per test from faultwatch's running total. OnTestStart notes the count, and
 * OnTestEnd fails the test for any rise and adds that rise to the claimed sum, so Unclaimed is the
 * total minus that sum.
 */
#include "fault_listener.h"

#include <test_hooks/fault_watch.h>

namespace {

std::string Narrow(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size - 1 : 0, '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], size, nullptr, nullptr);
    return out;
}

}  // namespace

void FaultListener::OnTestStart(const testing::TestInfo&) {
    atStart_ = faultwatch::Count();
    // Keeps only the first gap before a test in which faults rose, so the description starts at
    // the earliest unclaimed fault.
    if (firstUnclaimed_ < 0 && atStart_ > lastEnd_) firstUnclaimed_ = lastEnd_;
}

void FaultListener::OnTestEnd(const testing::TestInfo&) {
    const LONG now = faultwatch::Count();
    // The test is still the current one here: the failure is recorded against it.
    if (now > atStart_)
        ADD_FAILURE() << (now - atStart_) << " fault(s) were raised during the test, though nothing stopped it:\n"
                      << Narrow(faultwatch::DescribeFrom(atStart_));
    claimed_ += now - atStart_;
    lastEnd_ = now;
}

LONG FaultListener::Unclaimed() const { return faultwatch::Count() - claimed_; }

std::wstring FaultListener::DescribeUnclaimed() const {
    return faultwatch::DescribeFrom(firstUnclaimed_ >= 0 ? firstUnclaimed_ : lastEnd_);
}
