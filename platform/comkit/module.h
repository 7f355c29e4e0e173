#pragma once
// The one module object of a COM server library: its instance handle and the lock count that
// every live object, every class factory and every LockServer(TRUE) holds. DllCanUnloadNow
// answers from it.
#include <windows.h>

#include <string>

namespace comkit {

// Called once from the library's DllMain on DLL_PROCESS_ATTACH (before any factory is handed
// out); the module file name is read from this handle.
void SetModuleInstance(HINSTANCE instance);
HINSTANCE ModuleInstance();
// The full path of the library's own file, empty when it cannot be read.
std::wstring ModulePath();

void LockModule();
void UnlockModule();
LONG ModuleLockCount();

}  // namespace comkit
