// The battery tracker fed from the stored power status, and its two settings.
#include "task_manager_core.h"

#include <algorithm>

#include "test_hooks/tick_source.h"

namespace {
constexpr DWORD kFeedIntervalMs = 10000;
}  // namespace

// The interval is measured on the tick count: a wall clock set back must not stop the feed.
int TaskManagerCore::UpdateBattery() {
    const DWORD now = seams::TickCount();
    if (!firstBatteryUpdate_ && now - lastBatteryUpdate_ < kFeedIntervalMs) return 0;
    firstBatteryUpdate_ = false;
    lastBatteryUpdate_ = now;
    battery_.Update(power_);
    battery_.Correct(power_.BatteryLifePercent);
    return 1;
}

// A stored value beyond what the options dialog saves is taken as its most, as it would save it.
void TaskManagerCore::LoadBatterySettings() {
    battery_.fullMinutes =
        std::min(settings_.GetDWORD(L"BatteryMinutes", battery_.fullMinutes), kMaxBatteryMinutes);
    battery_.Reset();
    battery_.autoCorrection =
        settings_.GetDWORD(L"IsAutoBattery", BatteryReportsDetails() ? 1 : 0) != 0;
    battery_.Reset();
}
