#pragma once
// The exports every COM server library of the suite has alike, compiled into each library
// (server_exports.cpp): DllMain keeps the module instance, DllGetClassObject serves the
// library's object map and DllCanUnloadNow answers from the module lock count. The library
// defines its one comkit::kThisServer and keeps its own DllRegisterServer and
// DllUnregisterServer.
#include <windows.h>

#include <cstddef>

#include "class_factory.h"

namespace comkit {

struct ServerModule {
    template <size_t N>
    constexpr ServerModule(const ClassEntry (&entries)[N], void (*onUnload)() = nullptr)
        : map(entries), count(N), unloaded(onUnload) {}

    const ClassEntry* map;
    size_t count;
    // Called when FreeLibrary unloads the library, never at process exit (the loader lock is
    // held then and libraries it would call into may be gone already); null when the library
    // has nothing to let go of.
    void (*unloaded)();
};

// Defined once by each library that compiles server_exports.cpp.
extern const ServerModule kThisServer;

}  // namespace comkit
