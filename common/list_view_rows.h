#pragma once
// The selected row of a single-selection list view, found without walking its rows: a list
// of thousands answers "which row is selected" by its focused row, which the control keeps.
#include <windows.h>

// The selected row of `list`, or -1 when none is (or `list` is null). In a list whose
// selected row is not its focused one, the rows are walked, as the control's own search does.
int SelectedListViewRow(HWND list);
