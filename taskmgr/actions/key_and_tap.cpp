// The selection and the press state (see TaskManagerCore::pressState), driven by keys, taps
// and the action key.
#include "task_actions.h"

namespace {

// Half-open test: a point on the right or bottom edge lies outside, so two cells that share an
// edge never both take a tap.
bool Inside(int x, int y, int left, int top, int right, int bottom) {
    return x >= left && x < right && y >= top && y < bottom;
}

}  // namespace

// Right and left always report the key as used, even when nothing moves. Up and down return
// S_FALSE when the neighbour would fall outside the panel, which lets the host move the focus on.
HRESULT TaskActions::KeyDown(UINT key) {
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

// Cycles the press state. From 0 it goes to 1, which opens the view. From 1 it goes to 6 only when
// a program row (not row 0) is selected among more than two rows. Every other case goes back to 0.
// Example: state 1, selection 2 of 4 rows gives 6; selection 0 gives 0.
void TaskActions::SelectedAction() {
    const int count = static_cast<int>(core_.rows().size());
    const int press = core_.pressState();
    if (press == 0) {
        core_.set_pressState(1);
    } else if (press == 1 && core_.selection() > 0 && count > 2) {
        core_.set_pressState(6);
    } else {
        core_.set_pressState(0);
    }
    core_.OnSelectionChanged();
}

// Up and down move to the cell half a cell above or below, as a tap there would; outside the
// panel the host moves the focus on.
HRESULT TaskActions::MoveUp() { return MoveVertically(-1); }

HRESULT TaskActions::MoveDown() { return MoveVertically(1); }

// Works only with the view closed and a valid selection. Example: a hit from 40 to 80 with a
// 40-pixel cell probes y=20 going up and y=100 going down. The probe is dispatched as a pen down,
// which selects a row without opening the view.
HRESULT TaskActions::MoveVertically(int direction) {
    const int selection = core_.selection();
    if (core_.pressState() != 0 || selection < 0 ||
        selection >= static_cast<int>(core_.rows().size()))
        return S_FALSE;
    const RECT& hit = core_.rows()[selection]->hit;
    const RECT& panel = core_.panelRect();
    const int x = (hit.left + hit.right) / 2;
    const int y = direction < 0 ? hit.top - core_.IconCellSize() / 2
                                : hit.bottom + core_.IconCellSize() / 2;
    if (y < panel.top || y >= panel.bottom) return S_FALSE;
    return ClickDispatch(x, y, 0);
}

// With the Alt+Tab hot key, the expected identifier is 0xC000 plus the stored "HotKey". Example:
// key 193 expects 0xC0C1. With no key stored, only identifier 0 matches.
HRESULT TaskActions::ClickDispatch(int x, int y, int action) {
    if (action == 2) {  // the Alt+Tab hot key; x is its identifier
        const DWORD key = core_.settings().GetDWORD(L"HotKey", 0);
        const int expected = key != 0 ? static_cast<int>(0xC000 + key) : 0;
        if (x != expected) return S_FALSE;
        try {
            return SwitchToNextTask() == 1 ? S_OK : S_FALSE;
        } catch (const ComError& e) {
            return e.hr();  // a task that could not be switched to, or a key not stored
        }
    }
    const auto& rows = core_.rows();
    const int count = static_cast<int>(rows.size());
    const int press = core_.pressState();
    if (press != 0) {
        core_.StopRowAnimation();
        const RECT& panel = core_.panelRect();
        // The view's two buttons sit in the panel's top row, each one cell plus margin (s) wide.
        // Example: panel.left 0, s 50 and three rows put the left button at [0,50) and the right
        // one at [100,150). With a single row, cell is panel.left, so the left button lies
        // entirely left of the panel.
        const int s = core_.IconCellSize() + core_.IconMargin();
        const int cell = count >= 2 ? panel.left + s : panel.left;
        const int top = panel.top, bottom = panel.top + s;
        const bool onLeft = Inside(x, y, cell - s, top, cell, bottom);
        const bool onRight = Inside(x, y, cell + s, top, cell + 2 * s, bottom);
        // Pen down in state 1 only marks the button under the pen (2 left, 3 right). Pen up
        // performs that button. A pen up anywhere else leaves the view as the action key would.
        if (action == 0) {
            if (press == 1) {
                if (onLeft) core_.set_pressState(2);
                else if (onRight) core_.set_pressState(3);
            }
        } else if (onLeft) {
            LeftPress();
        } else if (onRight) {
            RightPress();
        } else {
            core_.set_pressState(press == 1 && core_.selection() > 0 && count > 2 ? 6 : 0);
        }
        core_.OnSelectionChanged();
        return S_OK;
    }
    // Row 0 always takes a tap. A later row takes it only while its task is shown.
    for (int i = 0; i < count; ++i) {
        const RECT& hit = rows[i]->hit;
        if (!Inside(x, y, hit.left, hit.top, hit.right, hit.bottom)) continue;
        if (i > 0 && !core_.IsTaskShown(*rows[i])) continue;
        if (action == 1) core_.set_pressState(1);  // pen up opens the view
        core_.StopRowAnimation();
        core_.set_selection(i);
        core_.OnSelectionChanged();
        return S_OK;
    }
    core_.OnSelectionChanged();
    return S_FALSE;
}

// In the view this closes programs. The new state is 4 after states 1, 2 and 4, and 9 after any
// other. The one exception is the system row when it is alone: that only leaves the view.
void TaskActions::LeftPress() {
    const auto& rows = core_.rows();
    const int count = static_cast<int>(rows.size());
    const int press = core_.pressState();
    if (press != 0) {
        if (core_.selection() == 0 && count == 1) {
            core_.set_pressState(0);
            core_.OnSelectionChanged();
            return;
        }
        ClosePrograms();
        const int closedFrom = core_.pressState();
        core_.set_pressState(closedFrom == 1 || closedFrom == 2 || closedFrom == 4 ? 4 : 9);
        return;
    }
    // Left does not wrap.
    for (int i = core_.selection() - 1; i >= 0; --i) {
        if (i >= count) continue;
        if (i > 0 && !core_.IsTaskShown(*rows[i])) continue;
        core_.StopRowAnimation();
        core_.set_selection(i);
        core_.OnSelectionChanged();
        break;
    }
    // Clamps the selection into [0, count-1] whether or not the walk moved it.
    if (count > 0 && core_.selection() < 0) core_.set_selection(0);
    if (count > 0 && core_.selection() >= count) core_.set_selection(count - 1);
}

void TaskActions::RightPress() {
    const auto& rows = core_.rows();
    const int count = static_cast<int>(rows.size());
    const int press = core_.pressState();
    // In the view this switches to the selected row. The new state is 5 after states 1, 2 and 4,
    // and 10 after any other.
    if (press != 0) {
        ActivateSelected();
        const int openedFrom = core_.pressState();
        core_.set_pressState(openedFrom == 1 || openedFrom == 2 || openedFrom == 4 ? 5 : 10);
        return;
    }
    // Right wraps round to the system row.
    const int selection = core_.selection();
    // Tries at most count-1 other rows. Example: 4 rows with selection 3 gives index 4, which
    // wraps to 0, the system row, which is always eligible.
    for (int k = 1; k < count; ++k) {
        int index = selection + k;
        if (index >= count) index -= count;
        if (index < 0 || index >= count) break;
        if (index > 0 && !core_.IsTaskShown(*rows[index])) continue;
        core_.StopRowAnimation();
        core_.set_selection(index);
        core_.OnSelectionChanged();
        break;
    }
    if (count > 0 && core_.selection() < 0) core_.set_selection(0);
    if (count > 0 && core_.selection() >= count) core_.set_selection(count - 1);
}
