#pragma once
// What the tests of the number menu and of the click actions share: the dialer's fixture with
// the phone's log cleared and a 240 x 320 panel window as the grid's own, and the number menu
// closed after each test.
#include <windows.h>

#include "device_state/device_section.h"
#include "dialer_fixture.h"
#include "owners/raii.h"

class NumberMenuFixture : public DialerTest {
protected:
    void SetUp() override {
        DialerTest::SetUp();
        device::Section(L"Phone").Clear();
        anchor_.reset(CreateWindowExW(0, L"STATIC", L"panel", WS_POPUP | WS_VISIBLE, 0, 0, 240,
                                      320, nullptr, nullptr, nullptr, nullptr));
        grid_->SetOwnWindow(anchor_.get());
    }
    void TearDown() override {
        grid_->NumberMenu().Close();
        anchor_.reset();
        DialerTest::TearDown();
    }

    raii::UniqueWindow anchor_;
};
