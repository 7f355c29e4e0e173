#pragma once
// The model of the task-manager panel: the system row and one row per running program, the
// memory numbers and their history, the power status and battery tracker, the selection and
// press state with the selection's animation, and the task services through which it learns
// about programs. It is the processor meter itself (its base) and everything runs on the
// host's thread.
//
// The painting (TaskPainter, painting/) and the keys, taps and switching (TaskActions,
// actions/) are classes of their own over this one; the model calls neither. What a paint
// leaves for a tap to find (the panel's rectangle, each row's cell) is kept here.
#include <windows.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "battery_tracker.h"
#include "cpu_meter.h"
#include "device/ce_power.h"
#include "excluded_rows.h"
#include "settings_key.h"
#include "task_row.h"
#include "services_client.h"

class TaskManagerCore : public CpuMeter {
public:
    // The selection when the chosen program has ended: no row, until a key or tap chooses one.
    static constexpr int kNoSelection = -1;

    explicit TaskManagerCore(CpuMeterSources meterSources = CpuMeterSources::System());
    ~TaskManagerCore() override;
    TaskManagerCore(const TaskManagerCore&) = delete;
    TaskManagerCore& operator=(const TaskManagerCore&) = delete;

    // --- rows and refresh ---------------------------------------------------------------
    // Brings the model up to date from the services; 1 when anything shown changed.
    int RefreshTasks();
    // Lists the hidden programs of the exclusion key that are not running after the rows, to
    // be read as they are asked for (ReadListedRow); each holds the program's name until
    // CompleteExcludedRow asks the services for the rest. They are listed until the next walk.
    void AddExcludedPrograms();
    // The options dialog's rows: every row, then those of the hidden programs that do not run.
    int ListedRowCount() const { return static_cast<int>(rows_.size()) + excluded_.Count(); }
    // Reads listed row `row` when it is a hidden program's not read yet. A stored value found
    // to be no hidden program that does not run is taken out of the list, the rows after it
    // moving up; answers how many were taken out at `row`. Rows may be added at the end when
    // another program changed the exclusion key meanwhile (ExcludedRows).
    int ReadListedRow(int row);
    // Listed row `row`, read first (see ReadListedRow); std::out_of_range when none is there.
    TaskRow& ListedRow(int row);
    // A row of AddExcludedPrograms: its task, title and icon from the services, once; false
    // when there was nothing to do.
    bool CompleteExcludedRow(TaskRow& row);
    // Takes over `task` and copies its data (and, when due, its icon) into the row.
    void FillTaskRow(TaskRow& row, raii::ComPtr<IMTask3> task);
    // The slot's icon, asked of the task when the slot is empty.
    HICON FetchTaskIcon(TaskRow& row, bool small);
    int IsTaskIconInProgress(TaskRow& row);
    void DropTaskIcons(TaskRow& row, long value);
    void RefreshIconsAfterScan();
    // Fetches the next icon that a drop took, of the size the cells show; 1 when it asked.
    int FetchDroppedIcon();
    // Copies the meter's load into the selected system row; 1 when it changed.
    int CpuMeterCheck();
    // Pauses the processor meter a minute after it was last switched on; 1 when it did.
    int PauseIdleMeter();
    // Registers the Alt+Tab hot key from "HotKey" on the Alt+Tab window.
    void RegisterSwitchHotKey();
    // The exclusion key: 1 shown, 0 hidden. SetTaskShown answers ERROR_SUCCESS or the
    // registry's error.
    int IsTaskShown(TaskRow& row);
    LONG SetTaskShown(TaskRow& row, bool shown);
    // Feeds the battery tracker at most every 10 seconds; 1 when it ran.
    int UpdateBattery();
    void LoadBatterySettings();
    // The product's version file, read once it gives text.
    const std::wstring& VersionText();

    // Cell geometry.
    int IconIsSmall();
    int IconCellSize();
    int IconMargin();
    int CellsPerLine();
    // The panel's height: the shown rows, the system row among them, in lines of cells.
    int CountShownRows();
    int TotalHeight();
    // The small-icons value of the cell size in use: what a paint draws by.
    bool SmallCells();

    // --- the selection's animation -------------------------------------------------------
    // The selected cell's icon grows from a small square to the full cell in a few steps, and
    // the processor meter runs, after every selection change (a key, a tap, the focus).
    void OnSelectionChanged();
    void StopRowAnimation();
    void StartRowAnimation(TaskRow& row);
    // 1 while the row's offset still moves.
    int StepRowAnimation(TaskRow& row);
    // One timer step: the animation, a done button back to its view, one dropped icon's
    // successor; 1 while something moves or an icon came.
    int AnimationStep();

    // --- what the panel object, the painting, the actions and the dialogs see and set ----
    const std::vector<std::unique_ptr<TaskRow>>& rows() const { return rows_; }
    // A walk of the programs left off when its refresh had run for its slice: the next
    // refresh goes on with it, without asking the services whether anything changed.
    bool WalkUnfinished() const { return walking_; }
    int selection() const { return selection_; }
    void set_selection(int selection) { selection_ = selection; }
    // Press states: 0 grid; 1 open view of the selected row; 2 and 3 its left or right button
    // held; 4 and 5 a button done from states 1, 2 or 4; 6 the open view of a task row in
    // close-all-except-this mode; 9 and 10 a button done from any other state. 4, 5, 9 and
    // 10 fall back to 0 on the next animation step.
    int pressState() const { return press_; }
    void set_pressState(int press) { press_ = press; }
    // Where the last paint put the panel; a row's cell is its `hit`.
    const RECT& panelRect() const { return panel_; }
    void set_panelRect(const RECT& panel) { panel_ = panel; }
    void set_smallIconsForced(bool forced) { smallForced_ = forced; }
    HWND altTabWindow() const { return altTabWindow_; }
    void set_altTabWindow(HWND window) { altTabWindow_ = window; }
    int hotKeyId() const { return hotKeyId_; }
    DWORD totalMemoryMb() const { return totalMb_; }
    DWORD freeMemoryMb() const { return freeMb_; }
    DWORD freePercent() const { return freePercent_; }
    const SYSTEM_POWER_STATUS_EX2& powerStatus() const { return power_; }
    const BatteryTracker& battery() const { return battery_; }
    SettingsKey& settings() { return settings_; }

private:
    int RefreshSteps(int& changed);
    void WalkSlice(DWORD sliceStart, int& changed);
    int RemoveRowsNotWalked();
    void EnsureServices();
    TaskRow& AppendRow();
    std::unique_ptr<TaskRow> NewRow();
    std::wstring ProgramKey(TaskRow& row, bool guessFromTitle);
    // The exclusion key is read again for every row on its next question.
    void ForgetShownRows();

    std::wstring versionText_;
    std::vector<std::unique_ptr<TaskRow>> rows_;
    ExcludedRows excluded_;  // the options dialog's rows after rows_
    std::deque<DWORD> memoryHistory_;  // free bytes, newest first
    int selection_ = 0;
    raii::ComPtr<IMTaskServices3> services_;
    int press_ = 0;
    RECT panel_{};
    int cellSize_ = 0;
    DWORD totalMb_ = 0;
    DWORD freeMb_ = 0;
    DWORD freePercent_ = 0;
    SettingsKey settings_;
    SettingsKey exclusion_;
    HWND altTabWindow_ = nullptr;
    DWORD hotKey_ = 0;
    int hotKeyId_ = 0;
    bool iconsFlag_ = false;
    SYSTEM_POWER_STATUS_EX2 power_{};
    int cellSizeSmall_ = -1;
    bool smallForced_ = false;
    DWORD lastModified_ = 0;
    int iconMargin_ = 0;
    BatteryTracker battery_;
    DWORD lastBatteryUpdate_ = 0;  // tick count
    bool firstBatteryUpdate_ = true;
    bool walking_ = false;
    DWORD walkStamp_ = 0;  // numbers the walks; a row's "seen" holds the last that gave it
};
