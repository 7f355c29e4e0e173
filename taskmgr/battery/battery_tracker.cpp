/*
 * Estimates remaining battery time with a state machine: idle, measuring, estimating and charging.
 * Each Update subtracts the time since the previous call from the countdown remaining_. When auto
 * correction is on, a discharge first records samples spaced at least step_ points and interval_
 * apart. The third sample switches to estimating. Correct then recomputes remaining_, either in
 * proportion to fullTime_ or from the line through the samples. RemainingSeconds reads the
 * countdown, so Correct and Update must both be called for the figure to track the battery.
 */
#include "battery_tracker.h"

#include <cmath>

namespace {

constexpr LONGLONG kSecond = 1000;
constexpr LONGLONG kMinute = 60 * kSecond;
// Bit of BatteryFlag tested for charging.
constexpr int kChargingBit = 8;

}  // namespace

BatteryTracker::BatteryTracker() { Reset(); }

// Keeps fullTime_ above zero, which Correct divides by. The first Update after a reset only takes
// its time.
void BatteryTracker::Reset() {
    if (fullMinutes == 0) fullMinutes = 480;
    step_ = 10;
    interval_ = 5 * kMinute;
    state_ = kIdle;
    samples_.clear();
    fullTime_ = static_cast<LONGLONG>(fullMinutes) * kMinute;
    remaining_ = fullTime_;
    started_ = false;
    corrected_ = false;
}

// Leaving charging discards every sample, before the new state is stored. Entering estimating lets
// the next Correct run at once.
void BatteryTracker::SetState(int state) {
    if (state_ == kCharging) Reset();
    if (state == kEstimating) ClearLastCorrection();
    stateStart_ = clock_.Now();
    state_ = state;
}

void BatteryTracker::ClearLastCorrection() {
    lastCorrection_ = 0;
    corrected_ = false;
}

void BatteryTracker::Append(const SYSTEM_POWER_STATUS_EX2& status, LONGLONG now) {
    BatterySample sample;
    sample.percent = status.BatteryLifePercent;
    sample.taken = now;
    sample.status = status;
    samples_.push_back(sample);
}

void BatteryTracker::ReplaceLast(const SYSTEM_POWER_STATUS_EX2& status, LONGLONG now) {
    if (!samples_.empty()) samples_.pop_back();
    Append(status, now);
    ClearLastCorrection();
}

void BatteryTracker::Update(const SYSTEM_POWER_STATUS_EX2& status) {
    const LONGLONG now = clock_.Now();
    // The first status only anchors the time. There is no earlier time to subtract.
    if (!started_) {
        started_ = true;
        lastUpdate_ = now;
        return;
    }
    const int percent = status.BatteryLifePercent;
    remaining_ -= now - lastUpdate_;
    lastUpdate_ = now;
    // An expired countdown while measuring is given one more minute. While estimating, the current
    // status replaces the newest sample.
    if (remaining_ <= 0) {
        if (state_ == kMeasuring) {
            remaining_ = kMinute;
        } else if (state_ == kEstimating && percent <= 100) {
            // An unknown percentage is never recorded: the line would run through it.
            ReplaceLast(status, now);
        }
    }
    if (percent > 100) return;
    if (status.BatteryFlag & kChargingBit) {
        if (state_ != kCharging) SetState(kCharging);
        return;
    }
    // Charging without the charging bit resets through SetState and returns to idle.
    switch (state_) {
        case kCharging:
            SetState(kIdle);
            break;
        case kIdle:
            if (autoCorrection) {
                Append(status, now);
                SetState(kMeasuring);
            }
            break;
        case kMeasuring:
            UpdateMeasuring(status, percent, now);
            break;
        case kEstimating:
            UpdateEstimating(status, percent, now);
            break;
    }
}

// Ignores changes under step_ points. A large drop that comes sooner than interval_ only clears
// the correction. Example: samples at 90, then 80 after 6 minutes, then 70 after another 5 reach
// three samples and start estimating.
void BatteryTracker::UpdateMeasuring(const SYSTEM_POWER_STATUS_EX2& status, int percent,
                                     LONGLONG now) {
    if (samples_.empty()) return;
    const BatterySample& last = samples_.back();
    if (std::abs(percent - last.percent) < step_) return;
    if (now - last.taken < interval_) {
        ClearLastCorrection();
        return;
    }
    // A rise back to or above the first sample starts over. A smaller rise replaces the newest
    // sample, which then equals percent, so nothing is appended.
    if (percent > last.percent) {
        if (percent >= samples_.front().percent) {
            Reset();
            return;
        }
        ReplaceLast(status, now);
    }
    if (percent < samples_.back().percent) {
        Append(status, now);
        if (samples_.size() == 3) SetState(kEstimating);
    }
}

void BatteryTracker::UpdateEstimating(const SYSTEM_POWER_STATUS_EX2& status, int percent,
                                      LONGLONG now) {
    if (samples_.size() < 2) return;
    const BatterySample& last = samples_.back();
    const int d = percent - last.percent;
    // An unchanged percentage past the time the line reaches half the newest sample's percentage
    // refreshes that sample. Example: newest 60% means checking against the time of 30%.
    if (d == 0) {
        LONGLONG halfway = 0;
        if (Extrapolate(last.percent / 2, &halfway) && now > halfway) ReplaceLast(status, now);
        return;
    }
    if (std::abs(d) < step_ || now - last.taken < interval_) return;
    // A drop replaces the newest sample rather than adding one, so the count stays at three.
    if (d < 0) {
        ReplaceLast(status, now);
        return;
    }
    const int first = samples_[0].percent;
    const int second = samples_[1].percent;
    // A rise to exactly the first sample's percentage, above the second, takes none of these
    // branches.
    if (percent > first) {
        Reset();
    } else if (percent < first && percent >= second) {
        Reset();
    } else if (percent < second) {
        ReplaceLast(status, now);
    }
}

void BatteryTracker::Correct(int percent) {
    if (percent > 100) return;
    const LONGLONG now = clock_.Now();
    if (corrected_ && now - lastCorrection_ < 5 * kMinute) return;
    // Truncates to whole seconds first. Example: 480 minutes is 28,800,000 ms; at 50% this gives
    // 14,400 s, or 14,400,000 ms.
    const LONGLONG proportional = fullTime_ / kSecond * percent / 100 * kSecond;
    if (!autoCorrection) {
        remaining_ = proportional;
    } else if (state_ == kMeasuring) {
        // Keeps the current countdown while the first percentage has not changed and little time
        // has passed. Example: with 480 minutes full, 24 minutes elapsed gives 5, and 50 < 90
        // keeps it; 48 minutes gives 100, so it recomputes.
        bool keep = false;
        if (corrected_ && !samples_.empty() && percent == samples_[0].percent && fullTime_ > 0) {
            const LONGLONG elapsedPercent = (now - samples_[0].taken) * 100 / fullTime_;
            keep = elapsedPercent * 10 < samples_[0].percent;
        }
        if (!keep) remaining_ = proportional;
    } else if (state_ == kEstimating) {
        LONGLONG empty = 0;
        if (Extrapolate(0, &empty)) {
            remaining_ = empty - now;
            if (remaining_ < 0) remaining_ = kMinute;
        } else {
            remaining_ = 0;  // no line, no estimate
        }
    } else {
        // With auto correction, idle and charging leave the estimate alone and record no
        // correction.
        return;
    }
    lastCorrection_ = now;
    corrected_ = true;
}

// Leaves out the first sample. With exactly two samples, second and last are the same sample, so
// no line exists. Example: 80% at 0 and 60% at 600,000 ms reach 0% at 2,400,000 ms.
bool BatteryTracker::Extrapolate(int percent, LONGLONG* when) const {
    if (samples_.size() < 2) return false;
    const BatterySample& second = samples_[1];
    const BatterySample& last = samples_.back();
    if (second.percent == last.percent) return false;
    const double t1 = static_cast<double>(second.taken);
    const double span = static_cast<double>(last.taken - second.taken);
    const double at = t1 + (second.percent - percent) * span / (second.percent - last.percent);
    *when = static_cast<LONGLONG>(std::llround(at));
    return true;
}

LONGLONG BatteryTracker::RemainingSeconds() const {
    // Without auto correction every state shows the proportional countdown.
    if (autoCorrection && state_ != kMeasuring && state_ != kEstimating) return -1;
    const LONGLONG seconds = remaining_ / kSecond;
    return seconds > 0 ? seconds : -1;
}

LONGLONG BatteryTracker::SecondsInState() const {
    const LONGLONG seconds = (clock_.Now() - stateStart_) / kSecond;
    return seconds > 0 ? seconds : 0;
}

bool BatteryReportsDetails() {
    SYSTEM_POWER_STATUS_EX2 status{};
    if (GetSystemPowerStatusEx2(&status, sizeof(status), FALSE) == 0) return false;
    // A failed read counts as no details.
    return status.BatteryVoltage != 0 || status.BatteryCurrent != 0;
}
