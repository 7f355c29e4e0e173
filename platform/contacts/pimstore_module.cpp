// The stand-in contact store library ("pimstore.dll"): its class is the contact store's
// application object, created in-process in the caller's apartment.
#include <windows.h>

#include "comkit/class_factory.h"
#include "comkit/module.h"
#include "comkit/registration.h"
#include "comkit/server_exports.h"
#include "contacts/contact_objects.h"

namespace {

const comkit::ClassRegistration kApplicationRegistration = {
    &CLSID_PoomApplication, L"Contact store", nullptr, nullptr, L"Both", nullptr, nullptr, nullptr};

const comkit::ClassEntry kObjectMap[] = {
    {&CLSID_PoomApplication, &contacts::PoomApplication::CreateInstance, &kApplicationRegistration},
};

}  // namespace

const comkit::ServerModule comkit::kThisServer(kObjectMap);

STDAPI DllRegisterServer() {
    return comkit::RegisterServer(kObjectMap, 1, comkit::ModulePath(), false);
}

STDAPI DllUnregisterServer() {
    return comkit::UnregisterServer(kObjectMap, 1, comkit::ModulePath(), false);
}
