// RefreshTasks: the model brought up to date on every timer event of the panel.
#include "task_manager_core.h"

#include "device/ce_power.h"
#include "test_hooks/tick_source.h"
#include "translation.h"

namespace {

constexpr size_t kHistoryLength = 30;
constexpr DWORD kEstimateFollowsMs = 60000;
constexpr DWORD kMeterRunsForMs = 60000;
// What of a refresh's time the walk of the programs may take before it leaves off until the
// next refresh, 10 ms later: the home screen answers between them, however many windows
// its programs show.
constexpr DWORD kWalkSliceMs = 25;

// Whole MB between two free-memory samples, at least 1.
DWORD MegabytesBetween(DWORD oldest, DWORD newest) {
    const DWORD mb = (oldest - newest + 0x80000) >> 20;
    return mb < 1 ? 1 : mb;
}

bool SamePowerNumbers(const SYSTEM_POWER_STATUS_EX2& a, const SYSTEM_POWER_STATUS_EX2& b) {
    return a.ACLineStatus == b.ACLineStatus && a.BatteryFlag == b.BatteryFlag &&
           a.BatteryLifePercent == b.BatteryLifePercent && a.BatteryLifeTime == b.BatteryLifeTime;
}

}  // namespace

int TaskManagerCore::RefreshTasks() {
    int changed = 0;
    if (IconIsSmall() != cellSizeSmall_) cellSize_ = 0;
    if (PauseIdleMeter()) changed = 1;
    try {
        return RefreshSteps(changed);
    } catch (const ComError&) {
        // The services are created again on the next refresh, and with them a walk; what was
        // done stays.
        services_.reset();
        walking_ = false;
        return changed;
    }
}

int TaskManagerCore::RefreshSteps(int& changed) {
    const DWORD sliceStart = seams::TickCount();
    EnsureServices();
    RegisterSwitchHotKey();
    if (rows_.empty()) {
        AppendRow();
        changed = 1;
    }
    RefreshIconsAfterScan();
    if (CpuMeterCheck()) changed = 1;

    long totalBytes = 0, freeBytes = 0, percent = 0;
    if (CheckCom(services_->MemStat(&totalBytes, &freeBytes, &percent)) == S_OK) {
        memoryHistory_.push_front(static_cast<DWORD>(freeBytes));
        if (memoryHistory_.size() > kHistoryLength) memoryHistory_.pop_back();
        if (memoryHistory_.back() < memoryHistory_.front()) {
            const DWORD newest = memoryHistory_.front();
            memoryHistory_.assign(1, newest);
        }
        const DWORD totalMb = static_cast<DWORD>(totalBytes) >> 20;
        if (totalMb != totalMb_ || static_cast<DWORD>(percent) != freePercent_) changed = 1;
        freePercent_ = static_cast<DWORD>(percent);
        totalMb_ = totalMb;
        freeMb_ = totalMb_ * freePercent_ / 100;
    }

    SYSTEM_POWER_STATUS_EX2 power{};
    if (GetSystemPowerStatusEx2(&power, sizeof(power), FALSE) == 0) power.BatteryLifePercent = 255;
    if (!SamePowerNumbers(power, power_)) {
        power_ = power;
        changed = 1;
    }
    if (UpdateBattery()) changed = 1;

    if (!rows_.empty()) {
        rows_[0]->total = totalMb_;
        rows_[0]->memory = totalMb_ - (static_cast<DWORD>(freeBytes) >> 20);
    }

    if (!walking_ && CheckCom(services_->BeginTasks()) == S_OK) {
        long scanning = 0;
        const bool iconsDone = iconsFlag_ &&
                               SUCCEEDED(CheckCom(services_->get_IsIconInProgress(&scanning))) &&
                               scanning == 0;
        long dirty = 0;
        CheckCom(services_->get_IsDirty(&dirty));
        if (dirty != 0 || iconsDone) {
            iconsFlag_ = false;
            ++walkStamp_;
            walking_ = true;
        }
    }
    if (walking_) WalkSlice(sliceStart, changed);

    // The newest program's estimate follows the history for its first minute.
    const size_t samples = memoryHistory_.size();
    if (samples >= 2 && samples <= 27 && rows_.size() >= 2 &&
        memoryHistory_.back() > memoryHistory_.front()) {
        TaskRow& last = *rows_.back();
        const DWORD estimate = MegabytesBetween(memoryHistory_.back(), memoryHistory_.front());
        if (estimate != last.memory && seams::TickCount() - last.created < kEstimateFollowsMs) {
            last.memory = estimate;
            changed = 1;
        }
    }

    const int count = static_cast<int>(rows_.size());
    if (count > 0 && selection_ >= count) selection_ = count - 1;

    const DWORD modified = settings_.GetDWORD(L"LastModifiedTime", 0);
    if (modified != lastModified_) {
        lastModified_ = modified;
        ClearCachedLanguage();  // "LanguageID" is read again with the next text
        ForgetShownRows();      // the options may have hidden or shown programs
        LoadBatterySettings();
        return 1;
    }
    return changed;
}

// The meter runs for a minute after the last selection change, whatever the panel shows
// meanwhile (the open view of a program paints no system cell); on the tick count, so that a
// clock set back does not keep the spinner burning. 1 when it paused: the system cell and the
// status line lose the processor.
int TaskManagerCore::PauseIdleMeter() {
    if (rows_.empty()) return 0;
    CpuMeterState& meter = rows_[0]->meter;
    if (meter.state != 2 || seams::TickCount() - meter.startedAt <= kMeterRunsForMs) return 0;
    SetCpuState(meter, 1);
    return 1;
}

// Takes the tasks of the walk until it ends or the refresh has run for its slice; at least one
// a refresh, so that every walk ends. At its end, the rows that the walk did not deliver go.
// `changed` becomes 1 when rows come or go.
void TaskManagerCore::WalkSlice(DWORD sliceStart, int& changed) {
    do {
        raii::ComPtr<IDispatch> next;
        if (services_->get_NextTask(next.put()) != S_OK) {
            walking_ = false;
            if (RemoveRowsNotWalked()) changed = 1;
            return;
        }
        raii::ComPtr<IMTask3> task;
        if (next) next.As(task);
        if (!task) throw ComError(E_POINTER);
        long pid = 0, window = 0;
        CheckCom(task->get_PID(&pid));
        CheckCom(task->get_WindowHandle(&window));
        const HWND handle = static_cast<HWND>(LongToHandle(window));

        TaskRow* row = nullptr;
        for (size_t i = rows_.size(); i-- > 0;) {
            if (rows_[i]->processId == static_cast<DWORD>(pid) && rows_[i]->window == handle) {
                row = rows_[i].get();
                break;
            }
        }
        if (!row) {
            row = &AppendRow();
            changed = 1;
            // What free memory fell by since the oldest sample is the new program's.
            if (memoryHistory_.size() > 1) {
                const DWORD oldest = memoryHistory_.back();
                const DWORD newest = memoryHistory_.front();
                memoryHistory_.clear();
                if (oldest > newest) {
                    row->memory = MegabytesBetween(oldest, newest);
                    memoryHistory_.push_front(oldest);
                } else {
                    memoryHistory_.push_front(newest);
                }
            }
        }
        FillTaskRow(*row, std::move(task));
        row->seen = walkStamp_;
        if (IsTaskIconInProgress(*row)) iconsFlag_ = true;
    } while (seams::TickCount() - sliceStart < kWalkSliceMs);
}

int TaskManagerCore::RemoveRowsNotWalked() {
    // The options dialog's rows of hidden programs that do not run serve it until then.
    excluded_.Clear();
    int changed = 0;
    for (size_t i = rows_.size(); i-- > 1;) {
        if (rows_[i]->seen == walkStamp_) {
            rows_[i]->total = totalMb_;
            continue;
        }
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(i));
        changed = 1;
        // The selection belongs to the program, not to its place: it moves with the program
        // when an earlier one ends, and when the program itself ends nothing is chosen and
        // its view closes, so that no press reaches a program the user did not see chosen.
        const int index = static_cast<int>(i);
        if (index == selection_) {
            selection_ = kNoSelection;
            press_ = 0;
        } else if (index < selection_) {
            --selection_;
        }
    }
    return changed;
}
