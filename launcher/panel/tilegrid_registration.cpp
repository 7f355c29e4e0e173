/*
 * Builds two registration records, each a function-local static created on the first call and
 * returned by reference after that. One holds the COM class rows for MovarinLauncherHome.
 */
#include "tilegrid_registration.h"

#include "default_item_list.h"
#include "tilegrid_idl.h"

namespace {

// {3BEEEDED-A620-4FC7-9F2D-8DA0284F9308}
constexpr GUID kTilegridAppId = {
    0x3beeeded, 0xa620, 0x4fc7, {0x9f, 0x2d, 0x8d, 0xa0, 0x28, 0x4f, 0x93, 0x08}};

HRESULT WriteFirstItemList() { return CreateDefaultItemList(); }

}  // namespace

const comkit::ClassRegistration& LauncherHomeRegistration() {
    static const comkit::ClassRegistration registration = {
        &CLSID_MovarinLauncherHome,     L"MovarinLauncherHome Class",
        L"Tilegrid.MovarinLauncherHome.1", L"Tilegrid.MovarinLauncherHome",
        L"Free",                        &LIBID_TilegridLib,
        &kTilegridAppId,                L"Tilegrid"};
    return registration;
}

const PanelRegistration& LauncherPanelRegistration() {
    // Attaches the default-item-list writer to the shared launcher registration as its first-data
    // step.
    static const PanelRegistration registration =
        WithFirstData(kLauncherRegistration, &WriteFirstItemList);
    return registration;
}
