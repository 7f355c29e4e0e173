#pragma once
// The run of a stand-in screen: its message loop, the script played into it, and the PNG of
// what the phone shows at the end.
#include "host_options.h"

// What the run needs of a screen.
class HostScreen {
public:
    virtual HWND Window() const = 0;
    // True once the timers armed at start-up have fired once, so that a script meets the
    // screen as a person would: with its plug-ins loaded.
    virtual bool Settled() const = 0;
    // The run is over: from now on the screen sends its plug-ins nothing.
    virtual void EndEvents() = 0;

protected:
    ~HostScreen() = default;
};

// How long a script waits at most for the screen to settle.
constexpr DWORD kSettleLimitMs = 2000;
// How long the loops that were running at the deadline have to end before the process is
// ended without them.
constexpr DWORD kEndGraceMs = 3000;

// Runs until the run ends (see host_options.h) or the loop sees WM_QUIT; the screen window
// posts WM_QUIT when it is closed and stays alive for the capture.
//
// The script starts once the screen has settled (or kSettleLimitMs after the start). Keys
// are posted as WM_KEYDOWN and WM_KEYUP to the window that has the keyboard focus when it
// lies in another window of this thread (a dialog or message box a plug-in opened), else to
// the screen; a tap is a press and a release posted to the innermost visible window of the
// screen at the point.
//
// The steps and the end are played by a timer of the run's own, so they go on inside any
// modal loop a plug-in is running. At the end the picture is taken: every visible window of
// the process drawn at its place over the screen. Then the screen stops its events and
// WM_QUIT ends the modal loops and this one. Returns the exit code: 0, or 1 when the PNG
// could not be written.
int RunHostScreen(HostScreen& screen, const HostOptions& options);

// The exit code of a host program after its run: `runResult`, or 3 with a message on
// standard error when a fault was raised in the process, even one that the system caught and
// passed over (see fault_watch.h).
int HostExitCode(const wchar_t* program, int runResult);
