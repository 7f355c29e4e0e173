#pragma once
// The run of a stand-in screen: its message loop, the script played into its window, and
// the PNG of what it shows at the end.
#include "host_options.h"

// Runs until the run ends (see host_options.h) or the loop sees WM_QUIT; the screen window
// posts WM_QUIT when it is closed and stays alive for the capture. Keys are posted to
// `window` as WM_KEYDOWN and WM_KEYUP; a tap is a press and a release posted to the
// innermost visible window at the point. Returns the exit code: 0, or 1 when the PNG
// could not be written.
int RunHostWindow(HWND window, const HostOptions& options);
