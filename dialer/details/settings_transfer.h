#pragma once
// Export and import of the dialer's settings key as a settings file ("cbx", "Movarin Dialer"),
// each reporting its outcome in a message box. The import leaves "cfgid" alone; the grid is
// loaded again after it.
#include <windows.h>

class SpeedDialGrid;

// The question that leads to both: IDYES export, IDNO import, IDCANCEL neither.
int AskExportOrImport(SpeedDialGrid& grid);
// Nonzero when the file was written.
BOOL ExportDialerSettings(SpeedDialGrid& grid, HWND owner);
// Nonzero when the file was read; the grid then holds the imported list.
BOOL ImportDialerSettings(SpeedDialGrid& grid, HWND owner);
