#pragma once
// The dialer's build of the row settings dialog: its template, soft key, five alignments
// ("Cyclically" among them) and translation keys, run on one row of the grid.
#include "row_settings_dialog.h"

class SpeedDialGrid;

// Runs the dialog modally on row `rowNumber` (1-based) of `grid` over `parent`; the row object
// lives for the run only. The dialog writes the row's values and raises "cfgid" as the grid's
// own change.
void RunDialerRowSettings(SpeedDialGrid& grid, int rowNumber, CWnd* parent = nullptr);
