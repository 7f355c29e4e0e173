// Tilegrid: the launcher library. A COM in-process server of one class, a Smartphone home
// screen plug-in through it, and a Pocket PC Today item by ordinals 240 and 241.
#include <windows.h>

#include "comkit/class_factory.h"
#include "comkit/module.h"
#include "comkit/server_exports.h"
#include "launcher_home.h"
#include "launcher_today_item.h"
#include "owners/module_instance.h"
#include "tilegrid_registration.h"

namespace {

const comkit::ClassEntry kObjectMap[] = {
    {&CLSID_MovarinLauncherHome, &MovarinLauncherHome::CreateInstance,
     &LauncherHomeRegistration()},
};

}  // namespace

const comkit::ServerModule comkit::kThisServer(kObjectMap);

STDAPI DllRegisterServer() {
    return RegisterPanel(LauncherPanelRegistration(), ThisModule(),
                         comkit::RegisterServer(kObjectMap, comkit::ModulePath()));
}

STDAPI DllUnregisterServer() {
    return UnregisterPanelServer(
        LauncherPanelRegistration(), [] { return comkit::UnregisterServer(kObjectMap, comkit::ModulePath()); });
}

// Ordinal 240.
extern "C" HWND WINAPI InitializeCustomItem(TODAYLISTITEM*, HWND parent) {
    return TheLauncherTodayItem().Initialize(ThisModule(), parent);
}

// Ordinal 241: the launcher's Today item has no options dialog.
extern "C" INT_PTR CALLBACK CustomItemOptionsDlgProc(HWND dialog, UINT message, WPARAM wParam,
                                                     LPARAM lParam) {
    return TodayItemNoOptions(dialog, message, wParam, lParam);
}
