// The selected cell's icon grows from a small square to the full cell in a few 10 ms ticks;
// a selection change also switches the processor meter on. It is the model's: a key or tap
// (the actions) and a change of focus (the painting) start it, and the panel's timer steps it.
#include "task_manager_core.h"

void TaskManagerCore::OnSelectionChanged() {
    if (selection_ >= 0 && selection_ < static_cast<int>(rows_.size()))
        StartRowAnimation(*rows_[selection_]);
    if (!rows_.empty()) SetCpuState(rows_[0]->meter, 2);
}

void TaskManagerCore::StopRowAnimation() {
    if (selection_ >= 0 && selection_ < static_cast<int>(rows_.size()))
        rows_[selection_]->animation = 0;
}

void TaskManagerCore::StartRowAnimation(TaskRow& row) {
    const int cell = IconCellSize();
    row.animation = row.task ? cell - 2 : cell / 2 - 2;
}

int TaskManagerCore::StepRowAnimation(TaskRow& row) {
    int offset = row.animation;
    if (offset <= 0) return 0;
    offset -= offset > 32 ? 8 : offset > 16 ? 6 : offset > 8 ? 4 : offset > 2 ? 2 : 1;
    if (offset > 0 && offset % 2 == 1) --offset;
    row.animation = offset;
    return 1;
}

int TaskManagerCore::AnimationStep() {
    // A dropped icon's successor comes one a step, beside the animation: the frames that
    // bring them ask another program for one icon each.
    const int iconCame = FetchDroppedIcon();
    int moving = 0;
    for (auto& row : rows_)
        if (StepRowAnimation(*row)) moving = 1;
    if (moving) return 1;
    switch (press_) {
        case 2:
        case 3:
            press_ = 1;
            return 1;
        case 4:
        case 5:
        case 9:
        case 10:
            press_ = 0;
            return 1;
        default:
            return iconCame;
    }
}
