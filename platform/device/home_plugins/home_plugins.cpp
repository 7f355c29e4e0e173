// The stand-in "homeplugins.dll": the phone's own home-screen plug-ins, registered as the
// phone's ROM has them.
#include "phone_plugin_object.h"

#include <comkit/class_factory.h>
#include <comkit/module.h>
#include <comkit/registration.h>
#include <comkit/server_exports.h>

#include <iterator>

namespace {

constexpr CLSID kClockClsid = {0xD3997C0E, 0xF6D0, 0x4850, {0x84, 0xA0, 0x15, 0xDF, 0x52, 0x64, 0x26, 0x4B}};
constexpr CLSID kUpcomingClsid = {0x3C2B0A7D, 0x5E61, 0x4E27, {0x9C, 0x0B, 0x8D, 0x2F, 0x1A, 0x6B, 0x4C, 0x01}};
constexpr CLSID kMessagesClsid = {0x3C2B0A7D, 0x5E61, 0x4E27, {0x9C, 0x0B, 0x8D, 0x2F, 0x1A, 0x6B, 0x4C, 0x03}};
constexpr CLSID kProfileClsid = {0x3C2B0A7D, 0x5E61, 0x4E27, {0x9C, 0x0B, 0x8D, 0x2F, 0x1A, 0x6B, 0x4C, 0x04}};

// The home screen creates its plug-ins in its multithreaded apartment.
const comkit::ClassRegistration kClock = {&kClockClsid, L"Clock Home Plug-in", nullptr, nullptr, L"Free", nullptr, nullptr, nullptr};
const comkit::ClassRegistration kUpcoming = {&kUpcomingClsid, L"Upcoming Home Plug-in", nullptr, nullptr, L"Free", nullptr, nullptr, nullptr};
const comkit::ClassRegistration kMessages = {&kMessagesClsid, L"Messages Home Plug-in", nullptr, nullptr, L"Free", nullptr, nullptr, nullptr};
const comkit::ClassRegistration kProfile = {&kProfileClsid, L"Profile Home Plug-in", nullptr, nullptr, L"Free", nullptr, nullptr, nullptr};

// Each entry pairs a class id with the creator for its plug-in kind and its registration record.
// The server module, registration and unregistration all read this one table, so a new plug-in
// needs only a new entry here.
const comkit::ClassEntry kObjectMap[] = {
    {&kClockClsid, &PhonePlugin<PhonePluginKind::Clock>::CreateInstance, &kClock},
    {&kUpcomingClsid, &PhonePlugin<PhonePluginKind::Upcoming>::CreateInstance, &kUpcoming},
    {&kMessagesClsid, &PhonePlugin<PhonePluginKind::Messages>::CreateInstance, &kMessages},
    {&kProfileClsid, &PhonePlugin<PhonePluginKind::Profile>::CreateInstance, &kProfile},
};

}  // namespace

// The module serves its class objects from the same map.
const comkit::ServerModule comkit::kThisServer(kObjectMap);

extern "C" HRESULT WINAPI DllRegisterServer() {
    // Writes the registrations of all four classes in the map, pointing at this module's own path.
    return comkit::RegisterServer(kObjectMap, std::size(kObjectMap), comkit::ModulePath(), false);
}

// Removes the same four classes, using the same map and path as registration.
extern "C" HRESULT WINAPI DllUnregisterServer() {
    return comkit::UnregisterServer(kObjectMap, std::size(kObjectMap), comkit::ModulePath(), false);
}
