/*
 * Builds launcher items from a Control Panel library by calling its CPlApplet entry in the usual
 * order: CPL_INIT, CPL_GETCOUNT, one CPL_NEWINQUIRE per index, then CPL_EXIT.
 */
#include "applet_list.h"

#include <cpl.h>

#include <memory>

#include "item_store.h"
#include "owners/raii.h"

void ScanControlPanelApplets(ItemStore* store, HWND parent, ItemList& target,
                             const wchar_t* library) {
    // The module owner frees the library on every return, including the early ones after a missing
    // entry or a refused CPL_INIT.
    raii::UniqueModule module(LoadLibraryW(library));
    if (!module) return;
    const auto applet =
        reinterpret_cast<APPLET_PROC>(GetProcAddress(module.get(), "CPlApplet"));
    if (!applet || applet(parent, CPL_INIT, 0, 0) == 0) return;
    const LONG count = applet(parent, CPL_GETCOUNT, 0, 0);
    for (LONG index = 0; index < count; ++index) {
        NEWCPLINFOW info = {};
        info.dwSize = sizeof(info);
        if (applet(parent, CPL_NEWINQUIRE, index, reinterpret_cast<LPARAM>(&info)) != 0)
            continue;
        // Forcing the last character to zero makes a name the applet left unterminated still end
        // within the array.
        info.szName[sizeof(info.szName) / sizeof(info.szName[0]) - 1] = 0;
        auto item = std::make_unique<LauncherItem>(kKindApplet, info.szName, info.szName,
                                                   L"", L"", store);
        item->SetAppId(int(index));
        item->SetAppData(DWORD(info.lData));
        // The applet's handle may go with its library; the item keeps a copy of its own.
        if (info.hIcon) item->largeIcon = item->ownLargeIcon = CopyIcon(info.hIcon);
        target.push_back(std::move(item));
    }
    applet(parent, CPL_EXIT, 0, 0);
}

void FillAppletList(ItemStore& store, const wchar_t* library) {
    ScanControlPanelApplets(&store, store.ParentWindow(), store.Applets(), library);
}
