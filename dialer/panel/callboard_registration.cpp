#include "callboard_registration.h"

#include "callboard_idl.h"
#include "owners/raii.h"
#include "speed_dial_grid.h"

namespace {

// {DE330B85-364E-4F1D-923A-6CAFCDC81BC6}
constexpr GUID kCallboardAppId = {
    0xde330b85, 0x364e, 0x4f1d, {0x92, 0x3a, 0x6c, 0xaf, 0xcd, 0xc8, 0x1b, 0xc6}};

}  // namespace

HRESULT ImportContactsOnFirstRun() {
    // Registration runs in whatever thread the registering program has; the grid's contact
    // store goes before COM does.
    raii::ComInit com(COINIT_APARTMENTTHREADED);
    SpeedDialGrid grid;
    // The import tells no failure of its own: a device without contacts registers as one
    // whose contacts were imported.
    grid.ImportPimContacts();
    return S_OK;
}

const comkit::ClassRegistration& DialerHomeRegistration() {
    static const comkit::ClassRegistration registration = {
        &CLSID_MovarinDialerHome,         L"MovarinDialerHome Class",
        L"Callboard.MovarinDialerHome.1", L"Callboard.MovarinDialerHome",
        L"Free",                          &LIBID_CallboardLib,
        &kCallboardAppId,                 L"Callboard"};
    return registration;
}

const PanelRegistration& DialerPanelRegistration() {
    static const PanelRegistration registration =
        WithFirstData(kDialerRegistration, &ImportContactsOnFirstRun);
    return registration;
}
