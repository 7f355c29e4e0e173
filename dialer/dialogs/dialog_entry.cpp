/*
 * Routes every dialog request through an optional test hook, with the grid counting the dialog as
 * open for the whole call. Without a hook nothing is shown and 0 comes back.
 */
#include "dialog_entry.h"

#include "speed_dial_grid.h"

namespace {

DialerDialogHook gHook;

int Run(DialerDialog dialog, SpeedDialGrid& grid, ContactEntry* entry) {
    SpeedDialGrid::DialogScope open(grid);
    if (gHook) return gHook(dialog, grid, entry);
    return 0;
}

}  // namespace

int RunDialerDialog(DialerDialog dialog, SpeedDialGrid& grid, ContactEntry& entry) {
    return Run(dialog, grid, &entry);
}

int RunDialerDialog(DialerDialog dialog, SpeedDialGrid& grid) { return Run(dialog, grid, nullptr); }

void SetDialerDialogHook(DialerDialogHook hook) { gHook = std::move(hook); }
