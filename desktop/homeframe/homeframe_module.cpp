// Homeframe: the desktop library. A COM in-process server of one class, HomeframeHome, whose
// registration also marks the panels as parts of the desktop product.
#include <windows.h>

#include "comkit/class_factory.h"
#include "comkit/module.h"
#include "comkit/server_exports.h"
#include "homeframe_home.h"
#include "homeframe_registration.h"

namespace {

const comkit::ClassEntry kObjectMap[] = {
    {&CLSID_HomeframeHome, &HomeframeHome::CreateInstance, &HomeframeHomeRegistration()},
};

}  // namespace

const comkit::ServerModule comkit::kThisServer(kObjectMap);

// The marks go in after the class rows, whatever those gave; the result is theirs.
STDAPI DllRegisterServer() {
    return MarkPanelsAsDesktop(comkit::RegisterServer(kObjectMap, comkit::ModulePath()));
}

STDAPI DllUnregisterServer() {
    OfferToDeletePanelSettings();
    return comkit::UnregisterServer(kObjectMap, comkit::ModulePath());
}
