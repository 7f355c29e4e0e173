#pragma once
// An estimate of the remaining battery time for devices that report only a percentage:
// either in proportion to a full-battery time the owner enters, or, with auto correction,
// from the line through samples of the percentage taken while the device discharges. It also
// measures how long the device has been charging. The task manager feeds it the stored power
// status at most every 10 seconds. Every time it keeps is a millisecond of its monotonic
// clock: it measures only durations, and shows no date.
#include <windows.h>

#include <vector>

#include "device/ce_power.h"
#include "monotonic_clock.h"

// The most full-battery minutes the options take and the tracker uses.
constexpr DWORD kMaxBatteryMinutes = 10000;

struct BatterySample {
    int percent = 0;
    LONGLONG taken = 0;  // ms of the tracker's clock
    SYSTEM_POWER_STATUS_EX2 status{};
};

class BatteryTracker {
public:
    enum State { kIdle = 0, kMeasuring = 1, kEstimating = 2, kCharging = 3 };

    BatteryTracker();

    // Back to idle with fresh spans; 0 full-battery minutes become 480.
    void Reset();
    void SetState(int state);
    // One step of the state machine with a fresh power status.
    void Update(const SYSTEM_POWER_STATUS_EX2& status);
    // Renews the estimate, at most every 5 minutes; a percentage above 100 (not known)
    // changes nothing.
    void Correct(int percent);
    // When the line through the second and the last sample reaches `percent`; false when the
    // two samples give no line (fewer than two, or the same percentage).
    bool Extrapolate(int percent, LONGLONG* when) const;
    // The estimate in whole seconds, or -1 when there is none.
    LONGLONG RemainingSeconds() const;
    // Whole seconds since the state began, 0 when not positive.
    LONGLONG SecondsInState() const;

    int state() const { return state_; }
    const std::vector<BatterySample>& samples() const { return samples_; }

    // "IsAutoBattery" and "BatteryMinutes"; take effect at the next Reset.
    bool autoCorrection = true;
    DWORD fullMinutes = 480;

private:
    void ClearLastCorrection();
    void ReplaceLast(const SYSTEM_POWER_STATUS_EX2& status, LONGLONG now);
    void Append(const SYSTEM_POWER_STATUS_EX2& status, LONGLONG now);
    void UpdateMeasuring(const SYSTEM_POWER_STATUS_EX2& status, int percent, LONGLONG now);
    void UpdateEstimating(const SYSTEM_POWER_STATUS_EX2& status, int percent, LONGLONG now);

    MonotonicClock clock_;
    int state_ = kIdle;
    LONGLONG stateStart_ = 0;
    int step_ = 10;          // percentage points
    LONGLONG interval_ = 0;  // 5 minutes
    std::vector<BatterySample> samples_;
    LONGLONG fullTime_ = 0;   // ms
    LONGLONG remaining_ = 0;  // ms, counting down
    LONGLONG lastUpdate_ = 0;
    bool started_ = false;
    bool corrected_ = false;
    LONGLONG lastCorrection_ = 0;
};

// True when the power status can be read and reports a battery voltage or current: such a
// device measures its battery, and auto correction is then on by default.
bool BatteryReportsDetails();
