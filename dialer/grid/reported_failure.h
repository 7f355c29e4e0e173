#pragma once
// Failures of the dialer's dialogs told to the user under the dialer's name, with their reason:
// a command that threw, and a save whose registry write failed.
#include <windows.h>

#include <functional>

class SpeedDialGrid;

// Runs `command`. An exception it throws ends it and the user is told its reason (a framework
// exception's message, the system's wording of running out of memory, a standard exception's
// text); the dialog that ran it stays open. False when it ended so.
bool RunReportingFailure(SpeedDialGrid& grid, const std::function<void()>& command);

// A save that answered `error`: nothing for ERROR_SUCCESS, else the user is told that the
// change was not stored, and the system's wording of the error. A change stored whose "cfgid"
// could not be raised is told too: the home screen may not show it yet.
void ReportSaveFailure(SpeedDialGrid& grid, LONG error);
