// Procboard: the task manager library. A COM in-process server of one class, a Smartphone
// home screen plug-in through it, and a Pocket PC Today item by ordinals 240 and 241.
#include <windows.h>

#include "comkit/class_factory.h"
#include "comkit/module.h"
#include "comkit/server_exports.h"
#include "owners/module_instance.h"
#include "panel_registration.h"
#include "procboard_registration.h"
#include "task_manager_home.h"
#include "task_today_item.h"

namespace {

const comkit::ClassEntry kObjectMap[] = {
    {&CLSID_MovarinTaskManagerHome, &MovarinTaskManagerHome::CreateInstance,
     &TaskManagerHomeRegistration()},
};

}  // namespace

// Unloaded by FreeLibrary, the library lets go of an object the Today item still holds. At
// process exit it is left alone: its destructor would wait for the processor meter's
// threads under the loader lock and call into libraries already gone; the item's
// WM_DESTROY has released it whenever its window went the usual way.
const comkit::ServerModule comkit::kThisServer(kObjectMap, &ReleaseTaskTodayItem);

STDAPI DllRegisterServer() {
    return RegisterPanel(kTaskManagerRegistration, ThisModule(),
                         comkit::RegisterServer(kObjectMap, comkit::ModulePath()));
}

STDAPI DllUnregisterServer() {
    return UnregisterPanelServer(
        kTaskManagerRegistration, [] { return comkit::UnregisterServer(kObjectMap, comkit::ModulePath()); });
}

// Ordinal 240.
extern "C" HWND WINAPI InitializeCustomItem(TODAYLISTITEM* item, HWND parent) {
    return TheTaskTodayItem().Initialize(ThisModule(), item, parent);
}

// Ordinal 241: the task manager's Today item has no options dialog.
extern "C" INT_PTR CALLBACK CustomItemOptionsDlgProc(HWND dialog, UINT message, WPARAM wParam,
                                                     LPARAM lParam) {
    return TodayItemNoOptions(dialog, message, wParam, lParam);
}
