// The panel's height: the shown rows, the system row among them, in lines of cells.
#include "task_manager_core.h"

int TaskManagerCore::CountShownRows() {
    int count = 1;  // the system row
    for (size_t i = 1; i < rows_.size(); ++i)
        if (IsTaskShown(*rows_[i])) ++count;
    return count;
}

int TaskManagerCore::TotalHeight() {
    const int perLine = CellsPerLine();
    return IconCellSize() * ((CountShownRows() + perLine - 1) / perLine);
}
