#pragma once
// The object map of a COM server library and the two standard entry points that serve it.
//
// A library lists its coclasses once:
//   const comkit::ClassEntry kObjectMap[] = {
//       {&CLSID_Probe, &Probe::CreateInstance, &kProbeRegistration},
//   };
// and forwards DllGetClassObject / DllCanUnloadNow to GetClassObject / CanUnloadNow with it,
// or hands the map to the shared exports of server_exports.h.
#include <windows.h>
#include <objbase.h>

#include <cstddef>

namespace comkit {

struct ClassRegistration;

using CreateFunction = HRESULT (*)(REFIID iid, void** out);

struct ClassEntry {
    const CLSID* clsid;
    CreateFunction create;
    // The registry rows of the class (registration.h); null for a class that is served but
    // never registered.
    const ClassRegistration* registration;
};

// Walks the map for `clsid` and hands out a new class factory for it.
// CLASS_E_CLASSNOTAVAILABLE for a class not in the map; E_OUTOFMEMORY when the factory cannot
// be allocated.
HRESULT GetClassObject(const ClassEntry* map, size_t count, REFCLSID clsid, REFIID iid,
                       void** out);

// S_OK when no object, factory or server lock of this library is alive, else S_FALSE.
HRESULT CanUnloadNow();

template <size_t N>
HRESULT GetClassObject(const ClassEntry (&map)[N], REFCLSID clsid, REFIID iid, void** out) {
    return GetClassObject(map, N, clsid, iid, out);
}

}  // namespace comkit
