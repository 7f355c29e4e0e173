/*
 * Resolves icons for picker items and caches them in the item's icon fields. smallIcon and
 * largeIcon hold what is returned; ownSmallIcon and ownLargeIcon hold what the item must destroy.
 * File-like kinds ask the shell for the launch path's icon. Applets borrow the large icon from the
 * store's applet list and own a resized small copy.
 */
#include "item_icon_source.h"

#include <shellapi.h>

#include "applet_scan.h"
#include "gdi_primitives.h"
#include "item_store.h"
#include "launcher_item.h"
#include "raii.h"

namespace {

bool TakesShellIcon(int kind) {
    switch (kind) {
    case kKindProgram:
    case kKindFolderGroup:
    case kKindFolderIconShortcut:
    case kKindDocument:
    case kKindCustomFile:
    case kKindFolder:
        return true;
    default:
        return false;
    }
}

HICON ShellIcon(const LauncherItem& item, bool small) {
    const std::wstring path = item.LaunchPath();
    if (path.empty()) return nullptr;
    SHFILEINFOW info = {};
    if (!SHGetFileInfoW(path.c_str(), 0, &info, sizeof(info),
                        SHGFI_ICON | (small ? SHGFI_SMALLICON : SHGFI_LARGEICON)))
        return nullptr;
    return info.hIcon;
}

// The applet's icon from the store's applet list, by application id; not owned.
HICON AppletIcon(LauncherItem& item) {
    // An applet item that already has a large icon, such as one from the scan, returns it
    // directly.
    if (item.largeIcon) return item.largeIcon;
    ItemStore* store = item.Store();
    if (!store) return nullptr;
    FillAppletList(*store);
    // Matched by application id, which the scan sets to the applet's index.
    for (const auto& applet : store->Applets())
        if (applet && applet->AppId() == item.AppId()) return applet->largeIcon;
    return nullptr;
}

}  // namespace

HICON DialogItemIcon(LauncherItem& item, bool small) {
    HICON& cached = small ? item.smallIcon : item.largeIcon;
    if (cached) return cached;
    HICON& own = small ? item.ownSmallIcon : item.ownLargeIcon;
    HICON icon = nullptr;
    if (TakesShellIcon(item.Kind())) {
        icon = ShellIcon(item, small);
    } else if (item.Kind() == kKindApplet) {
        HICON applet = AppletIcon(item);
        if (!applet) return nullptr;
        // Cached but not recorded as owned, so ForgetItemIcons leaves the applet list's handle
        // alive.
        if (!small) return cached = applet;  // borrowed from the applet list
        const int size = GetSystemMetrics(SM_CXSMICON);
        icon = static_cast<HICON>(CopyImage(applet, IMAGE_ICON, size, size, 0));
    }
    if (!icon) return nullptr;
    // A handle this slot already owns is destroyed before it is replaced.
    if (own) DestroyIcon(own);
    own = cached = icon;
    return icon;
}

void ForgetItemIcons(LauncherItem& item) {
    if (item.ownSmallIcon) DestroyIcon(item.ownSmallIcon);
    if (item.ownLargeIcon) DestroyIcon(item.ownLargeIcon);
    item.ownSmallIcon = item.ownLargeIcon = nullptr;
    item.smallIcon = item.largeIcon = nullptr;
}

void DrawItemPreview(LauncherItem& item, HDC dc, const RECT& rect) {
    DrawRect(dc, GetSysColor(COLOR_WINDOW), rect.left, rect.top, rect.right, rect.bottom);
    const int size = GetSystemMetrics(SM_CXICON);
    raii::UniqueIcon fromFile;
    // An explicit icon file is loaded at the system icon size and freed on return; otherwise the
    // cached dialog icon is used and stays with the item.
    if (!item.Icon().empty())
        fromFile.reset(static_cast<HICON>(
            LoadImageW(nullptr, item.Icon().c_str(), IMAGE_ICON, size, size, LR_LOADFROMFILE)));
    HICON icon = fromFile ? fromFile.get() : DialogItemIcon(item, false);
    if (!icon) return;
    // Example: a 48-pixel-wide rect and a 32-pixel icon give an 8-pixel offset.
    const int left = rect.left + (rect.right - rect.left - size) / 2;
    const int top = rect.top + (rect.bottom - rect.top - size) / 2;
    DrawIconEx(dc, left, top, icon, size, size, 0, nullptr, DI_NORMAL);
}
