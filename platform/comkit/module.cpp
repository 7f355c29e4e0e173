/*
 * Holds the library's instance handle and a lock count that is changed only by interlocked calls,
 * so objects and factories on any thread can lock and unlock while DllCanUnloadNow reads the
 * count.
 */
#include "module.h"

namespace comkit {

namespace {
HINSTANCE gInstance = nullptr;
volatile LONG gLocks = 0;
}  // namespace

void SetModuleInstance(HINSTANCE instance) { gInstance = instance; }

HINSTANCE ModuleInstance() { return gInstance; }

std::wstring ModulePath() {
    wchar_t path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameW(gInstance, path, MAX_PATH);
    // A return of MAX_PATH means the name was cut short, so it is treated like a failure.
    if (n == 0 || n >= MAX_PATH) return std::wstring();
    return std::wstring(path, n);
}

void LockModule() { InterlockedIncrement(&gLocks); }

void UnlockModule() { InterlockedDecrement(&gLocks); }

// Comparing with 0 and exchanging in 0 leaves the count unchanged and reads it atomically.
LONG ModuleLockCount() { return InterlockedCompareExchange(&gLocks, 0, 0); }

}  // namespace comkit
