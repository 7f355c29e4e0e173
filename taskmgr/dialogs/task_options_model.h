#pragma once
// What the task manager's options dialog asks of the model it edits: the settings key that it
// writes, the current icon and battery settings, and the rows of running and excluded
// programs with their visibility. The panel's model (TaskManagerCore) answers it; the dialog
// runs on the caller's thread while the model is not refreshed.
#include <windows.h>

#include <string>

class SettingsKey;

class TaskOptionsModel {
public:
    virtual ~TaskOptionsModel() = default;

    // The task manager's settings key (HKEY_CURRENT_USER\Software\Movarin\TaskManager).
    virtual SettingsKey& Settings() = 0;

    // "IconIsSmall" as the panel reads it, 0 or 1.
    virtual int IconIsSmall() = 0;
    // 1 when the power status reports a battery voltage or current: the default of
    // "IsAutoBattery".
    virtual int BatteryReportsDetails() = 0;
    // The battery tracker's full-battery minutes: the default of "BatteryMinutes".
    virtual DWORD FullBatteryMinutes() = 0;

    // While set, rows fetch their small icons whatever "IconIsSmall" says.
    virtual void SetSmallIconsForced(bool forced) = 0;
    // Adds rows for the hidden programs of the exclusion key that are not running; cheap, so
    // that the dialog shows at once: they are read as they are asked for, and such a row may
    // learn its title with its icon.
    virtual void AddExcludedPrograms() = 0;

    // Rows of the model; row 0 is the system row. A row of a hidden program not read yet
    // counts until it is read.
    virtual int RowCount() = 0;
    // Reads row `row` when it is not read yet, before anything else is asked of it. A stored
    // value found to be no hidden program that does not run is taken out, the rows after it
    // moving up, and the next is read in its place: answers how many rows were taken out at
    // `row`. When another program changed the exclusion key meanwhile, rows may also be added
    // at the end, so that every hidden program is listed once.
    virtual int ReadRow(int row) = 0;
    virtual std::wstring RowTitle(int row) = 0;
    // The row's small icon, kept and destroyed by the row; null when it has none. The row's
    // title may change with it.
    virtual HICON RowSmallIcon(int row) = 0;
    // 1 shown, 0 hidden from the panel. SetTaskShown answers ERROR_SUCCESS or the registry's
    // error.
    virtual int IsTaskShown(int row) = 0;
    virtual LONG SetTaskShown(int row, int shown) = 0;
};
