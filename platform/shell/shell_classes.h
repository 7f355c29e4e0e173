#pragma once
// Window classes of the shell stand-in, registered per module on first use.
#include <windows.h>

namespace shell_internal {

// The module that this code is linked into.
HINSTANCE ThisModule();
// Registers the hidden "SIPPREF" class (global, with the system's default procedure, so it
// stays harmless whichever library registered it first).
void RegisterSipPrefClass();
// Registers the menu bar's class for this module, replacing one that an earlier load of the
// module left behind with a procedure that no longer exists.
bool RegisterMenuBarClass(WNDPROC proc, const wchar_t* className);

}  // namespace shell_internal
