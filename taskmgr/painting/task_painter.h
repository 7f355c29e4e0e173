#pragma once
// The task manager's panel painted from its model: the grid of shown rows with the status
// line after the last cell, or the open view of the selected row between its buttons. A paint
// leaves in the model where it put the panel and each row's cell, for the taps that follow.
// The status texts (memory, battery, processor, the remaining battery time) are worded here.
// Everything runs on the host's thread.
#include <windows.h>

#include <string>

#include "task_manager_core.h"

class TaskPainter {
public:
    explicit TaskPainter(TaskManagerCore& core) : core_(core) {}
    TaskPainter(const TaskPainter&) = delete;
    TaskPainter& operator=(const TaskPainter&) = delete;

    // The selection background of the next paint.
    void set_highlightColour(COLORREF colour) { highlight_ = colour; }

    // The panel: a change of focus starts or stops the selection's animation.
    void LayoutPaint(HDC dc, int left, int top, int right, int bottom, bool focused);
    void PaintCompact(HDC dc, int left, int top, int right, int bottom, bool focused);
    void PaintExpanded(HDC dc, int left, int top, int right, int bottom);
    void PaintTaskRow(TaskRow& row, HDC dc, int left, int top, int right, int bottom,
                      bool highlight, COLORREF background);

    std::wstring StatusText(bool focused);
    std::wstring BatteryText();
    std::wstring FormatBatteryTime(int percent, LONGLONG seconds, bool charging);
    // `text` with the desktop suite's product name in place of the panel's, when installed.
    std::wstring ListTitle(const std::wstring& text);

private:
    TaskManagerCore& core_;
    COLORREF highlight_ = 0xFFFFFF;
    bool focused_ = false;
};
