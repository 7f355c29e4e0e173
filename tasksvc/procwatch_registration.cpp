/*
 * Builds the registry rows of the library's three COM classes. Each row is a function-local
 * static, built once on first call and returned by reference. All three share one application id
 * and the "Procwatch" application name, and each names the free threading model.
 */
#include "procwatch_registration.h"

#include "procwatch_idl.h"

namespace {

// {EDB4073E-C947-4F69-8738-407D242FBBF9}
constexpr GUID kProcwatchAppId = {
    0xedb4073e, 0xc947, 0x4f69, {0x87, 0x38, 0x40, 0x7d, 0x24, 0x2f, 0xbb, 0xf9}};

}  // namespace

// The static's address stays valid for the library's life, so the object map can hold a pointer to
// it.
const comkit::ClassRegistration& TaskServicesRegistration() {
    static const comkit::ClassRegistration registration = {
        &CLSID_MTaskServices,    L"MTaskServices Class", L"Procwatch.MTaskServi.1",
        L"Procwatch.MTaskService", L"Free",              &LIBID_ProcwatchLib,
        &kProcwatchAppId,        L"Procwatch"};
    return registration;
}

const comkit::ClassRegistration& TaskRegistration() {
    static const comkit::ClassRegistration registration = {
        &CLSID_MTask,     L"MTask Class", L"Procwatch.MTask.1", L"Procwatch.MTask",
        L"Free",          &LIBID_ProcwatchLib, &kProcwatchAppId, L"Procwatch"};
    return registration;
}

const comkit::ClassRegistration& NameCacheRegistration() {
    // The name cache's registration names no type library of its own: "{}".
    static const comkit::ClassRegistration registration = {
        &CLSID_MNameCache, L"MNameCache Class", L"Procwatch.MNameCache.1",
        L"Procwatch.MNameCache", L"Free",       nullptr,
        &kProcwatchAppId,  L"Procwatch",        L"{}"};
    return registration;
}
