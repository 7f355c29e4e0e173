#pragma once
// The details opener's program flow, the same for the four builds: read the mode from the
// command line, offer the request to the desktop library, else create the build's object by
// its programmatic identifier and call its DoDetails. Failures end in a box with the build's
// caption.
#include <windows.h>
#include <objbase.h>

#include <string>

#include "opener_builds.h"

// The build's own interface and how its DoDetails is called: the third argument is a long for
// some objects and a pointer for others, so the call is made where the interface is known.
struct PanelCall {
    const IID* iid;
    // `object` answers `iid`; returns what DoDetails returned.
    HRESULT (*doDetails)(IUnknown* object, LONG window, LONG mode);
};

// The program's exit code: 0 after a normal run or a request the desktop took; the HRESULT of
// a failed creation or call, the desktop's hand-over included (after its box, which says in
// words what failed and why); 3 after any other failure (after its box).
// `line` is the command line as the phone gives it (device_command_line.h).
int RunOpener(const OpenerBuild& build, const std::wstring& line, const PanelCall& call);

// An object created as the openers do: `progId` is a class identifier string when it starts
// with "{", else looked up in the registry; created in any class context as IUnknown, run,
// then queried for `iid`. E_POINTER when that gives no object.
HRESULT CreateOpenerObject(const wchar_t* progId, REFIID iid, IUnknown** out);
