#pragma once
// The library's one count of live objects and server locks, for DllCanUnloadNow.
void ModuleLock();
void ModuleUnlock();
bool ModuleInUse();
