#pragma once
// What the launcher's DoDetails does for each mode: 0 the details dialog (unless the re-open
// guard finds one open, which is brought forward instead), 1000 the about page, 1001 the
// first-run item list; any other mode nothing. Dialogs run modally on the caller's thread
// without a parent window and are gone when this returns.
#include <windows.h>

class LauncherView;

constexpr LONG kDetailsDialog = 0;
constexpr LONG kDetailsAbout = 1000;
constexpr LONG kDetailsDefaultList = 1001;

// S_OK for every mode. `view` is the panel's; without one the about page shows no version
// and the details dialog and the first-run list are skipped.
HRESULT RunLauncherDetails(LauncherView* view, LONG type);
