#pragma once
// One row of the task manager: the system row (row 0, without task) or a running program.
#include <windows.h>

#include <string>

#include "cpu_meter.h"
#include "owners/raii.h"
#include "services_client.h"

class TaskManagerCore;

struct TaskRow {
    DWORD created = 0;             // tick count when the row was made
    raii::ComPtr<IMTask3> task;    // null for the system row
    std::wstring title;
    std::wstring name;             // executable file name
    raii::UniqueIcon largeIcon;    // fetched lazily, owned
    raii::UniqueIcon smallIcon;
    // The icons a drop took, painted in their place until their successors are fetched.
    raii::UniqueIcon formerLarge;
    raii::UniqueIcon formerSmall;
    DWORD memory = 0;              // MB: a task's estimate (0 until one is made), or in use
    DWORD total = 0;               // MB: total memory, the full scale of the bars
    DWORD processId = 0;           // 0 for the system row
    HWND window = nullptr;         // 0 for the system row
    DWORD seen = 0;                // stamp of the walk that last delivered the task
    RECT hit{};                    // the cell of the last paint
    int shown = -1;                // what the exclusion key says: 1 shown, 0 hidden, -1 unread
    bool detailsDue = false;       // a hidden program's row that holds only its name so far
    int stripe = 1;                // line width of the bar stripes, 1 or 2
    TaskManagerCore* owner = nullptr;
    int animation = 0;             // pixels; 0 when not animating
    DWORD load = 0;                // system row: processor load copied from the meter
    CpuMeterState meter;           // system row: paused or running since when
};
