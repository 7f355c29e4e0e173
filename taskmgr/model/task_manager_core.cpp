#include "task_manager_core.h"

#include "owners/module_instance.h"
#include "test_hooks/tick_source.h"
#include "taskmgr_ids.h"

namespace {

// The library's product icon as an icon of the row's own: the row destroys what it holds, and
// a loaded resource icon is shared.
HICON OwnedProductIcon() {
    HICON shared = LoadIconW(ThisModule(), MAKEINTRESOURCEW(IDI_TASK_PRODUCT));
    return shared ? CopyIcon(shared) : nullptr;
}

HICON IconOf(long handle) { return static_cast<HICON>(LongToHandle(handle)); }

}  // namespace

TaskManagerCore::TaskManagerCore(CpuMeterSources meterSources)
    : CpuMeter(std::move(meterSources)),
      excluded_([this] { return NewRow(); }),
      settings_(L"TaskManager", L"Movarin"),
      exclusion_(L"TaskManagerExcludeList", L"Movarin") {
    power_.BatteryLifePercent = 255;
    power_.BatteryLifeTime = 0xFFFFFFFF;
}

TaskManagerCore::~TaskManagerCore() {
    // The meter's threads go first: nothing of the model may be gone while they run.
    Stop();
    rows_.clear();
    excluded_.Clear();
    services_.reset();
}

std::unique_ptr<TaskRow> TaskManagerCore::NewRow() {
    auto row = std::make_unique<TaskRow>();
    row->created = seams::TickCount();
    row->owner = this;
    return row;
}

TaskRow& TaskManagerCore::AppendRow() {
    rows_.push_back(NewRow());
    return *rows_.back();
}

void TaskManagerCore::EnsureServices() {
    if (services_) return;
    CheckCom(CreateTaskServices(services_.put()));
    if (!services_) throw ComError(E_POINTER);
}

void TaskManagerCore::FillTaskRow(TaskRow& row, raii::ComPtr<IMTask3> task) {
    const bool iconsDue = !row.task || IsTaskIconInProgress(row) != 0;
    row.task = std::move(task);
    row.shown = -1;  // the program's key may have changed with its task
    if (!row.task || !row.owner) return;
    long pid = 0, window = 0;
    CheckCom(row.task->get_PID(&pid));
    CheckCom(row.task->get_WindowHandle(&window));
    row.processId = static_cast<DWORD>(pid);
    row.window = static_cast<HWND>(LongToHandle(window));
    if (iconsDue) {
        CheckCom(row.task->put_HiRes(0));
        const bool small = IconIsSmall() != 0 || smallForced_;
        raii::UniqueIcon& slot = small ? row.smallIcon : row.largeIcon;
        long handle = 0;
        const HRESULT hr = small ? row.task->get_HIconSmall(&handle) : row.task->get_HIcon(&handle);
        if (SUCCEEDED(hr) && handle) {
            slot.reset(IconOf(handle));
        } else {
            slot.reset(OwnedProductIcon());
        }
        (small ? row.formerSmall : row.formerLarge).reset();
    }
    raii::Bstr title, name;
    CheckCom(row.task->get_Title(title.put()));
    CheckCom(row.task->get_Name(name.put()));
    row.title = title.c_str();
    row.name = name.c_str();
}

HICON TaskManagerCore::FetchTaskIcon(TaskRow& row, bool small) {
    raii::UniqueIcon& slot = small ? row.smallIcon : row.largeIcon;
    if (slot || !row.task) return slot.get();
    long handle = 0;
    CheckCom(small ? row.task->get_HIconSmall(&handle) : row.task->get_HIcon(&handle));
    slot.reset(IconOf(handle));
    if (slot) (small ? row.formerSmall : row.formerLarge).reset();
    // Finding the icon may name the program by its window title: its key may have changed.
    row.shown = -1;
    return slot.get();
}

int TaskManagerCore::IsTaskIconInProgress(TaskRow& row) {
    if (!row.task) return 0;
    long value = 0;
    CheckCom(row.task->get_IsIconInProgress(&value));
    return value != 0 ? 1 : 0;
}

// The icons go from their slots; each stays on its cell until its successor is fetched
// (FetchDroppedIcon, one per animation step), so that no paint waits for a row of them.
void TaskManagerCore::DropTaskIcons(TaskRow& row, long value) {
    if (!row.task) return;
    if (row.largeIcon) row.formerLarge = std::move(row.largeIcon);
    if (row.smallIcon) row.formerSmall = std::move(row.smallIcon);
    CheckCom(row.task->put_IsIconInProgress(value));
}

// Once the services' program scan has ended, the icons it answered in the meantime are
// dropped to be asked again. The flag is cleared only when a walk starts; a drop marks the
// task's icon as final, so a later refresh drops none of them again.
void TaskManagerCore::RefreshIconsAfterScan() {
    if (!iconsFlag_) return;
    if (!services_) throw ComError(E_POINTER);
    long scanning = 0;
    CheckCom(services_->get_IsIconInProgress(&scanning));
    if (scanning != 0) return;
    for (size_t i = 1; i < rows_.size(); ++i)
        if (IsTaskIconInProgress(*rows_[i])) DropTaskIcons(*rows_[i], 0);
}

int TaskManagerCore::FetchDroppedIcon() {
    const bool small = SmallCells();
    for (size_t i = 1; i < rows_.size(); ++i) {
        TaskRow& row = *rows_[i];
        raii::UniqueIcon& slot = small ? row.smallIcon : row.largeIcon;
        raii::UniqueIcon& former = small ? row.formerSmall : row.formerLarge;
        if (slot || !former) continue;
        try {
            // A program that answers no icon now keeps the one its cell showed; else the
            // next step would ask it again, and every step after.
            if (!FetchTaskIcon(row, small)) slot = std::move(former);
        } catch (const ComError&) {
            former.reset();  // the task fails: the paint asks again, and reports it
        }
        return 1;
    }
    return 0;
}

// A change is the load against the one the system row shows, so that each sample that moved
// it is reported once; the sampler's previous load stays the same for the whole second.
int TaskManagerCore::CpuMeterCheck() {
    if (rows_.empty() || selection_ != 0) return 0;
    TaskRow& system = *rows_[0];
    if (system.meter.state != 2) return 0;
    const DWORD now = static_cast<DWORD>(load());
    if (now == system.load) return 0;
    system.load = now;
    return 1;
}
