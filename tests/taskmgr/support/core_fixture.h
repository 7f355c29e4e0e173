#pragma once
// A task manager model over the fake task services, on a test tick count and clock, with the
// panel's registry keys cleared. The fixture holds the meters' event as another meter would,
// so no spinner takes a processor during the tests; the system row's meter state still
// follows the selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device_state/date_time_source.h"
#include "device_state/device_section.h"
#include "fake_task_services.h"
#include "owners/raii.h"
#include "registry_sandbox.h"
#include "task_manager_core.h"
#include "test_hooks/tick_source.h"

class CoreTest : public testing::Test {
protected:
    static constexpr LONG kMB = 1 << 20;

    void SetUp() override {
        testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\Movarin");
        testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\MovarinTaskManager");
        device::Section(L"Power").Clear();
        seams::SetTickSource([this] { return tick_; });
        seams::SetClockSource([this] { return clock_; });
    }
    void TearDown() override {
        seams::SetTickSource(nullptr);
        seams::SetClockSource(nullptr);
    }

    // Time passes: the tick count and the wall clock move together.
    void Pass(DWORD ms) {
        tick_ += ms;
        clock_ += static_cast<LONGLONG>(ms) * (seams::kTimeUnitsPerSecond / 1000);
    }
    // One timer tick of the panel, a second after the last.
    int Refresh() {
        Pass(1000);
        return core_.RefreshTasks();
    }

    std::vector<std::wstring> Titles() const {
        std::vector<std::wstring> titles;
        for (size_t i = 1; i < core_.rows().size(); ++i) titles.push_back(core_.rows()[i]->title);
        return titles;
    }
    TaskRow& Row(size_t i) { return *core_.rows().at(i); }

    raii::UniqueHandle otherMeter_{CreateEventW(nullptr, FALSE, FALSE, L"CpuLoadEvent")};
    raii::ComInit com_{COINIT_MULTITHREADED};
    FakeServicesScope services_;
    DWORD tick_ = 5000000;
    LONGLONG clock_ = 132000000000000000LL;
    TaskManagerCore core_;
};
