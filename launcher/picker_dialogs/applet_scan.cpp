/*
 * Loads the control-panel applet library and walks its applets through the CPlApplet calls in
 * order: init, count, one inquiry per index, then exit. Each applet becomes a launcher item
 * appended to the caller's list. FillAppletList keeps one such scan in the store's applet list and
 * scans again only while that list is empty.
 */
#include "applet_scan.h"

#include <cpl.h>

#include "item_store.h"
#include "raii.h"

namespace {

constexpr wchar_t kAppletLibrary[] = L"cplmain.cpl";
using AppletEntry = LONG(APIENTRY*)(HWND, UINT, LPARAM, LPARAM);

}  // namespace

void ScanControlPanelApplets(ItemStore* store, HWND parent, ItemList& target) {
    raii::UniqueModule library(LoadLibraryW(kAppletLibrary));
    if (!library) return;
    const auto entry =
        reinterpret_cast<AppletEntry>(GetProcAddress(library.get(), "CPlApplet"));
    // A zero answer to CPL_INIT means the applet refuses, so nothing is appended.
    if (!entry || entry(parent, CPL_INIT, 0, 0) == 0) return;
    const LONG count = entry(parent, CPL_GETCOUNT, 0, 0);
    for (LONG index = 0; index < count; ++index) {
        NEWCPLINFOW info = {};
        info.dwSize = sizeof(info);
        if (entry(parent, CPL_NEWINQUIRE, index, reinterpret_cast<LPARAM>(&info)) != 0) continue;
        // Forces a terminator in case the applet filled the whole name buffer.
        info.szName[sizeof(info.szName) / sizeof(wchar_t) - 1] = L'\0';
        auto item = std::make_unique<LauncherItem>(kKindApplet, info.szName, info.szName, L"",
                                                   L"", store);
        item->SetAppId(int(index));
        item->SetAppData(DWORD(info.lData));
        // The applet's icon may live in the library's resources, which go with it below.
        if (info.hIcon) item->ownLargeIcon = item->largeIcon = CopyIcon(info.hIcon);
        target.push_back(std::move(item));
    }
    // Sent while the library is still loaded; the UniqueModule releases it only at scope end.
    entry(parent, CPL_EXIT, 0, 0);
}

void FillAppletList(ItemStore& store) {
    // Later calls reuse the list filled here, so icon lookups do not rescan the library.
    if (store.Applets().empty())
        ScanControlPanelApplets(&store, store.ParentWindow(), store.Applets());
}
