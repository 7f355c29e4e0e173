#pragma once
// The model of the task-manager panel: the system row and one row per running program, the
// memory numbers and their history, the power status and battery tracker, the selection and
// press state, and the task services through which it learns about programs. It is the
// processor meter itself (its base) and everything runs on the host's thread.
//
// Its operations live in the module folder of their concern: model/ the rows and their
// refresh, the exclusion key, the hot key, the battery feed, the version text and the cell
// geometry; actions/ keys, taps, closing, switching and the selection animation; painting/
// the layouts, cells and status texts. A program links the painting library, which brings
// the others.
#include <windows.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "battery_tracker.h"
#include "cpu_meter.h"
#include "device/ce_power.h"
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

    // --- model/: rows and refresh --------------------------------------------------------
    // Brings the model up to date from the services; 1 when anything shown changed.
    int RefreshTasks();
    // A walk of the programs left off when its refresh had run for its slice: the next
    // refresh goes on with it, without asking the services whether anything changed.
    bool WalkUnfinished() const { return walking_; }
    // Adds rows for the hidden programs of the exclusion key that are not running; each holds
    // the program's name until CompleteExcludedRow asks the services for the rest.
    void AddExcludedPrograms();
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
    // Registers the Alt+Tab hot key from "HotKey" on the Alt+Tab window.
    void RegisterSwitchHotKey();
    // The exclusion key: 1 shown, 0 hidden.
    int IsTaskShown(TaskRow& row);
    void SetTaskShown(TaskRow& row, bool shown);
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
    int CountShownRows();
    int TotalHeight();

    // --- actions/: keys, taps, closing and switching --------------------------------------
    HRESULT KeyDown(UINT key);
    void SelectedAction();
    HRESULT ClickDispatch(int x, int y, int action);
    void LeftPress();
    void RightPress();
    HRESULT MoveUp();
    HRESULT MoveDown();
    int ActivateSelected();
    int ClosePrograms();
    int SwitchToNextTask();
    int IsKeyCaptureActive();
    void SelectForegroundTask();
    int BringTaskForward(TaskRow& row);
    int PostTaskClose(TaskRow& row);
    HRESULT StopTask(TaskRow& row);
    void OnSelectionChanged();
    void StopRowAnimation();
    int AnimationStep();
    void StartRowAnimation(TaskRow& row);
    // 1 while the row's offset still moves.
    int StepRowAnimation(TaskRow& row);
    // Procrun with an empty command line: the options dialog.
    void RunUiProgram();

    // --- painting/: layouts, cells and texts ------------------------------------------------
    void LayoutPaint(HDC dc, int left, int top, int right, int bottom, bool focused);
    void PaintCompact(HDC dc, int left, int top, int right, int bottom, bool focused);
    void PaintExpanded(HDC dc, int left, int top, int right, int bottom);
    void PaintTaskRow(TaskRow& row, HDC dc, int left, int top, int right, int bottom,
                      bool highlight, COLORREF background);
    std::wstring StatusText(bool focused);
    std::wstring BatteryText();
    std::wstring FormatBatteryTime(int percent, LONGLONG seconds, bool charging);
    std::wstring ListTitle(const std::wstring& text);

    // --- what the panel object and the dialogs see and set ----------------------------------
    const std::vector<std::unique_ptr<TaskRow>>& rows() const { return rows_; }
    int selection() const { return selection_; }
    int pressState() const { return press_; }
    void set_highlightColour(COLORREF colour) { highlight_ = colour; }
    void set_smallIconsForced(bool forced) { smallForced_ = forced; }
    HWND altTabWindow() const { return altTabWindow_; }
    void set_altTabWindow(HWND window) { altTabWindow_ = window; }
    int hotKeyId() const { return hotKeyId_; }
    DWORD totalMemoryMb() const { return totalMb_; }
    DWORD freeMemoryMb() const { return freeMb_; }
    DWORD freePercent() const { return freePercent_; }
    const BatteryTracker& battery() const { return battery_; }
    SettingsKey& settings() { return settings_; }

private:
    int RefreshSteps(int& changed);
    void WalkSlice(DWORD sliceStart, int& changed);
    int RemoveRowsNotWalked();
    void EnsureServices();
    TaskRow& AppendRow();
    std::wstring ProgramKey(TaskRow& row, bool guessFromTitle);
    // The exclusion key is read again for every row on its next question.
    void ForgetShownRows();
    // The small-icons value of the cell size in use: what a paint draws by.
    bool SmallCells();

    std::wstring versionText_;
    std::vector<std::unique_ptr<TaskRow>> rows_;
    std::deque<DWORD> memoryHistory_;  // free bytes, newest first
    int selection_ = 0;
    COLORREF highlight_ = 0xFFFFFF;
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
    bool focused_ = false;
    int iconMargin_ = 0;
    BatteryTracker battery_;
    DWORD lastBatteryUpdate_ = 0;  // tick count
    bool firstBatteryUpdate_ = true;
    bool walking_ = false;
    DWORD walkStamp_ = 0;  // numbers the walks; a row's "seen" holds the last that gave it
};
