#pragma once
// The command line that both stand-in screens take:
//   --png FILE       write what the screen shows at the end of the run to FILE
//   --script STEPS   play these steps (see host_script.h) once the screen has settled
//   --run-ms N       end the run N ms after the start (or when the script is done, if
//                    later), even inside a dialog a plug-in opened; without it the run ends
//                    with the script, or, with no script either, when the window is closed
//   --size WxH       the screen's size in pixels (default: the stand-in device's screen,
//                    CeGetSystemMetrics)
#include "ce_calls/ce_system.h"
#include "host_script.h"

#include <string>
#include <vector>

struct HostOptions {
    std::wstring pngPath;
    std::vector<ScriptStep> script;
    bool hasScript = false;
    bool hasRunMs = false;
    DWORD runMs = 0;
    SIZE size{CeGetSystemMetrics(SM_CXSCREEN), CeGetSystemMetrics(SM_CYSCREEN)};
};

// False with a message in `error` for an unknown option or a bad value.
bool ParseHostOptions(int argc, wchar_t** argv, HostOptions* options, std::wstring* error);
// The same for a host program's own command line: on a bad one the error and the usage of
// `program` go to standard error.
bool ParseHostCommandLine(int argc, wchar_t** argv, const wchar_t* program, HostOptions* options);
