#pragma once
// Where the phone's screen lies on the desktop that runs the stand-ins. Full-screen dialogs,
// their menu bars and message boxes take this rectangle, as the stand-in home and Today
// screens do.
#include <windows.h>

// The device's screen (CeGetSystemMetrics: its "Display" width and height) centred in this
// process's work area and cut to it. A stand-in screen's host makes its process's work area
// the phone's screen (platform/hosts/host_window.h), so there the two are one; in any other
// process (an opener, a test) the phone's screen sits in the middle of the desktop.
RECT PhoneScreenRect();
