// The battery tracker fed from the stored power status, and its two settings.
#include "task_manager_core.h"

#include "date_time_source.h"

namespace {
constexpr LONGLONG kFeedInterval = 10 * seams::kTimeUnitsPerSecond;
}  // namespace

int TaskManagerCore::UpdateBattery() {
    const LONGLONG now = seams::Now();
    if (!firstBatteryUpdate_ && now - lastBatteryUpdate_ < kFeedInterval) return 0;
    firstBatteryUpdate_ = false;
    lastBatteryUpdate_ = now;
    battery_.Update(power_);
    battery_.Correct(power_.BatteryLifePercent);
    return 1;
}

void TaskManagerCore::LoadBatterySettings() {
    battery_.fullMinutes = settings_.GetDWORD(L"BatteryMinutes", battery_.fullMinutes);
    battery_.Reset();
    battery_.autoCorrection =
        settings_.GetDWORD(L"IsAutoBattery", BatteryReportsDetails() ? 1 : 0) != 0;
    battery_.Reset();
}
