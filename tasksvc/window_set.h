#pragma once
// The visible top-level windows with their processes, as the task list service compares
// them from one refresh to the next.
#include <windows.h>

#include <unordered_map>

// Window handle (its 32 bits) -> process id.
using WindowMap = std::unordered_map<ULONG, DWORD>;

// EnumWindows' form, so that a test can make the enumeration fail.
using WindowEnumeration = BOOL(WINAPI*)(WNDENUMPROC, LPARAM);
void SetWindowEnumerationForTests(WindowEnumeration enumerate);  // null restores CeEnumWindows

// Reads the visible top-level windows into `fresh`. A window already in `known` keeps the
// process id found there: a window handle never changes its process, and asking the window
// manager costs a round trip per window. FALSE when the enumeration fails (last error set).
BOOL ReadVisibleWindows(const WindowMap& known, WindowMap* fresh);

// The same windows with the same processes.
bool SameWindowSet(const WindowMap& stored, const WindowMap& fresh);
