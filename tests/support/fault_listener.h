#pragma once
// Fails every test during which a fault was raised (see fault_watch.h), even one that the
// system caught and let pass, with a line per fault.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

class FaultListener : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override;
    void OnTestEnd(const testing::TestInfo&) override;

    // Faults raised outside every test (before the first, between two, after the last).
    LONG Unclaimed() const;
    std::wstring DescribeUnclaimed() const;

private:
    LONG atStart_ = 0;
    LONG claimed_ = 0;   // faults raised during tests
    LONG lastEnd_ = 0;   // the count when the last test ended
    LONG firstUnclaimed_ = -1;
};
