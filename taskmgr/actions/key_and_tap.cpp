// The selection and the press state, driven by keys, taps and the action key.
//
// Press states: 0 grid; 1 open view of the selected row; 2 and 3 its left or right button
// held; 4 and 5 a button done from states 1, 2 or 4; 6 the open view of a task row in
// close-all-except-this mode; 9 and 10 a button done from any other state. 4, 5, 9 and 10
// fall back to 0 on the next animation step.
#include "task_manager_core.h"

namespace {

bool Inside(int x, int y, int left, int top, int right, int bottom) {
    return x >= left && x < right && y >= top && y < bottom;
}

}  // namespace

HRESULT TaskManagerCore::KeyDown(UINT key) {
    switch (key) {
        case VK_RIGHT:
            RightPress();
            return S_OK;
        case VK_LEFT:
            LeftPress();
            return S_OK;
        case VK_UP:
            return MoveUp();
        case VK_DOWN:
            return MoveDown();
        default:
            return S_FALSE;
    }
}

void TaskManagerCore::SelectedAction() {
    const int count = static_cast<int>(rows_.size());
    if (press_ == 0) {
        press_ = 1;
    } else if (press_ == 1 && selection_ > 0 && count > 2) {
        press_ = 6;
    } else {
        press_ = 0;
    }
    OnSelectionChanged();
}

// Up and down move to the cell half a cell above or below, as a tap there would; outside the
// panel the host moves the focus on.
HRESULT TaskManagerCore::MoveUp() {
    if (press_ != 0 || selection_ < 0 || selection_ >= static_cast<int>(rows_.size()))
        return S_FALSE;
    const RECT& hit = rows_[selection_]->hit;
    const int x = (hit.left + hit.right) / 2;
    const int y = hit.top - IconCellSize() / 2;
    if (y < panel_.top || y >= panel_.bottom) return S_FALSE;
    return ClickDispatch(x, y, 0);
}

HRESULT TaskManagerCore::MoveDown() {
    if (press_ != 0 || selection_ < 0 || selection_ >= static_cast<int>(rows_.size()))
        return S_FALSE;
    const RECT& hit = rows_[selection_]->hit;
    const int x = (hit.left + hit.right) / 2;
    const int y = hit.bottom + IconCellSize() / 2;
    if (y < panel_.top || y >= panel_.bottom) return S_FALSE;
    return ClickDispatch(x, y, 0);
}

HRESULT TaskManagerCore::ClickDispatch(int x, int y, int action) {
    if (action == 2) {  // the Alt+Tab hot key; x is its identifier
        const DWORD key = settings_.GetDWORD(L"HotKey", 0);
        const int expected = key != 0 ? static_cast<int>(0xC000 + key) : 0;
        return x == expected && SwitchToNextTask() == 1 ? S_OK : S_FALSE;
    }
    const int count = static_cast<int>(rows_.size());
    if (press_ != 0) {
        StopRowAnimation();
        const int s = IconCellSize() + IconMargin();
        const int cell = count >= 2 ? panel_.left + s : panel_.left;
        const int top = panel_.top, bottom = panel_.top + s;
        const bool onLeft = Inside(x, y, cell - s, top, cell, bottom);
        const bool onRight = Inside(x, y, cell + s, top, cell + 2 * s, bottom);
        if (action == 0) {
            if (press_ == 1) {
                if (onLeft) press_ = 2;
                else if (onRight) press_ = 3;
            }
        } else if (onLeft) {
            LeftPress();
        } else if (onRight) {
            RightPress();
        } else {
            press_ = press_ == 1 && selection_ > 0 && count > 2 ? 6 : 0;
        }
        OnSelectionChanged();
        return S_OK;
    }
    for (int i = 0; i < count; ++i) {
        const RECT& hit = rows_[i]->hit;
        if (!Inside(x, y, hit.left, hit.top, hit.right, hit.bottom)) continue;
        if (i > 0 && !IsTaskShown(*rows_[i])) continue;
        if (action == 1) press_ = 1;  // pen up opens the view
        StopRowAnimation();
        selection_ = i;
        OnSelectionChanged();
        return S_OK;
    }
    OnSelectionChanged();
    return S_FALSE;
}

void TaskManagerCore::LeftPress() {
    const int count = static_cast<int>(rows_.size());
    if (press_ != 0) {
        if (selection_ == 0 && count == 1) {
            press_ = 0;
            OnSelectionChanged();
            return;
        }
        ClosePrograms();
        press_ = press_ == 1 || press_ == 2 || press_ == 4 ? 4 : 9;
        return;
    }
    // Left does not wrap.
    for (int i = selection_ - 1; i >= 0; --i) {
        if (i >= count) continue;
        if (i > 0 && !IsTaskShown(*rows_[i])) continue;
        StopRowAnimation();
        selection_ = i;
        OnSelectionChanged();
        break;
    }
    if (count > 0 && selection_ < 0) selection_ = 0;
    if (count > 0 && selection_ >= count) selection_ = count - 1;
}

void TaskManagerCore::RightPress() {
    const int count = static_cast<int>(rows_.size());
    if (press_ != 0) {
        ActivateSelected();
        press_ = press_ == 1 || press_ == 2 || press_ == 4 ? 5 : 10;
        return;
    }
    // Right wraps round to the system row.
    for (int k = 1; k < count; ++k) {
        int index = selection_ + k;
        if (index >= count) index -= count;
        if (index < 0 || index >= count) break;
        if (index > 0 && !IsTaskShown(*rows_[index])) continue;
        StopRowAnimation();
        selection_ = index;
        OnSelectionChanged();
        break;
    }
    if (count > 0 && selection_ < 0) selection_ = 0;
    if (count > 0 && selection_ >= count) selection_ = count - 1;
}
