// Compiled into each COM server library (the comkit_server_exports object library), so that
// these exports are the library's own and serve its kThisServer.
#include "server_exports.h"

#include "module.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        comkit::SetModuleInstance(instance);
        DisableThreadLibraryCalls(instance);
    } else if (reason == DLL_PROCESS_DETACH && reserved == nullptr &&
               comkit::kThisServer.unloaded != nullptr) {
        comkit::kThisServer.unloaded();
    }
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    return comkit::GetClassObject(comkit::kThisServer.map, comkit::kThisServer.count, clsid, iid,
                                  out);
}

STDAPI DllCanUnloadNow() { return comkit::CanUnloadNow(); }
