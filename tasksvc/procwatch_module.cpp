// Procwatch: the task services library. A COM in-process server of three classes: the task
// list service, which clients create by "Procwatch.MTaskService", and the task object and
// name cache that the service makes itself.
#include <windows.h>

#include "comkit/class_factory.h"
#include "comkit/module.h"
#include "comkit/registration.h"
#include "comkit/server_exports.h"
#include "name_cache.h"
#include "procwatch_registration.h"
#include "task_object.h"
#include "task_services.h"

namespace {

const comkit::ClassEntry kObjectMap[] = {
    {&CLSID_MTaskServices, &MTaskServices::CreateInstance, &TaskServicesRegistration()},
    {&CLSID_MTask, &MTask::CreateInstance, &TaskRegistration()},
    {&CLSID_MNameCache, &MNameCache::CreateInstance, &NameCacheRegistration()},
};

}  // namespace

const comkit::ServerModule comkit::kThisServer(kObjectMap);

STDAPI DllRegisterServer() { return comkit::RegisterServer(kObjectMap, comkit::ModulePath()); }

STDAPI DllUnregisterServer() {
    return comkit::UnregisterServer(kObjectMap, comkit::ModulePath());
}
