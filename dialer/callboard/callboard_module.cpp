// Callboard: the speed dialer's library. A COM in-process server of one class, a Smartphone
// home screen plug-in through it, and a Pocket PC Today item by ordinals 240 and 241.
#include <windows.h>

#include "callboard_registration.h"
#include "comkit/class_factory.h"
#include "comkit/module.h"
#include "comkit/server_exports.h"
#include "dialer_home.h"
#include "dialer_today_item.h"
#include "owners/module_instance.h"

namespace {

const comkit::ClassEntry kObjectMap[] = {
    {&CLSID_MovarinDialerHome, &MovarinDialerHome::CreateInstance, &DialerHomeRegistration()},
};

}  // namespace

const comkit::ServerModule comkit::kThisServer(kObjectMap);

// The contacts are imported between the class registration and the installer record.
STDAPI DllRegisterServer() {
    return RegisterPanel(DialerPanelRegistration(), ThisModule(),
                         comkit::RegisterServer(kObjectMap, comkit::ModulePath()));
}

STDAPI DllUnregisterServer() {
    return UnregisterPanelServer(
        DialerPanelRegistration(), [] { return comkit::UnregisterServer(kObjectMap, comkit::ModulePath()); });
}

// Ordinal 240.
extern "C" HWND WINAPI InitializeCustomItem(TODAYLISTITEM*, HWND parent) {
    return TheDialerTodayItem().Initialize(ThisModule(), parent);
}

// Ordinal 241: the dialer's Today item has no options dialog.
extern "C" INT_PTR CALLBACK CustomItemOptionsDlgProc(HWND dialog, UINT message, WPARAM wParam,
                                                     LPARAM lParam) {
    return TodayItemNoOptions(dialog, message, wParam, lParam);
}
