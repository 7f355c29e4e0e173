#pragma once
// What a details opener's command line asks for: the dialog mode, the window argument, and
// whether the request goes to the desktop library first.
#include <windows.h>

#include <string>

#include "opener_builds.h"

struct OpenerRequest {
    LONG mode = kDetailsMain;
    LONG window = 0;
    bool offerToDesktop = false;
};

// `line` is the command line as the phone gives it: the arguments alone (see
// device_command_line.h). An empty line has no argument and so asks for mode 0.
OpenerRequest ReadOpenerCommand(const OpenerBuild& build, const std::wstring& line);

// A window argument read as a decimal number ("%d": blanks, a sign, then digits up to the first
// other character). 0 when no digit comes, and when the number does not fit in 32 bits.
LONG ReadWindowNumber(const std::wstring& text);
