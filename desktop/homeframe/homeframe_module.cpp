// Homeframe: the desktop library. A COM in-process server of one class, HomeframeHome, whose
// registration also marks the panels as parts of the desktop product.
#include <windows.h>

#include "comkit/class_factory.h"
#include "comkit/module.h"
#include "homeframe_home.h"
#include "homeframe_registration.h"

namespace {

const comkit::ClassEntry kObjectMap[] = {
    {&CLSID_HomeframeHome, &HomeframeHome::CreateInstance, &HomeframeHomeRegistration()},
};

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) {
        comkit::SetModuleInstance(instance);
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    return comkit::GetClassObject(kObjectMap, clsid, iid, out);
}

STDAPI DllCanUnloadNow() { return comkit::CanUnloadNow(); }

// The marks go in after the class rows, whatever those gave; the result is theirs.
STDAPI DllRegisterServer() {
    return MarkPanelsAsDesktop(comkit::RegisterServer(kObjectMap, comkit::ModulePath()));
}

STDAPI DllUnregisterServer() {
    OfferToDeletePanelSettings();
    return comkit::UnregisterServer(kObjectMap, comkit::ModulePath());
}
