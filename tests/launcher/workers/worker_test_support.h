#pragma once
// Shared by the worker tests: a fixture that shortens the workers' fixed waits and makes the
// stand-in radios quick, and a wait for a condition that another thread brings about.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>

#include "device_state/device_section.h"
#include "device/standin_setup.h"
#include "registry_sandbox.h"
#include "test_hooks/test_seams.h"

// True as soon as `done` holds; false when it still does not after `timeoutMs`.
inline bool WaitFor(const std::function<bool()>& done, DWORD timeoutMs = 10000) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs) return false;
        Sleep(5);
    }
    return true;
}

class WorkerTest : public testing::Test {
protected:
    void SetUp() override {
        // Fixed waits of the workers (1000 ms before a Bluetooth switch, 5000 ms around WiFi
        // power requests, the stop waits) become a hundredth.
        seams::SetWaitDivisor(100);
        ResetDevice();
    }
    void TearDown() override { seams::SetWaitDivisor(1); }

    // The stand-in device as a fresh phone, with radios that switch in 5 ms.
    static void ResetDevice() {
        for (const wchar_t* group : {L"Bluetooth", L"Telephony", L"DevicePower", L"Drivers",
                                     L"Display", L"StorageCards", L"MainStorage"})
            device::Section(group).Clear();
        testreg::DeleteTree(HKEY_LOCAL_MACHINE, L"Comm");
        testreg::DeleteTree(HKEY_LOCAL_MACHINE, L"Drivers");
        testreg::DeleteTree(HKEY_LOCAL_MACHINE, L"System\\State");
        device::SetRadioSwitchDelay(5);
    }
};
