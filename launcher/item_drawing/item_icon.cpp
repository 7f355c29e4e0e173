#include "item_icon.h"

#include <shellapi.h>

#include <algorithm>
#include <cwctype>
#include <string>

#include "applet_list.h"
#include "gdi_primitives.h"
#include "item_images.h"
#include "item_store.h"
#include "launcher_item.h"
#include "owners/module_instance.h"
#include "owners/raii.h"
#include "screen/shell_icon.h"

namespace {

struct ScreenDpi {
    int x = 96;
    int y = 96;
};

// Read once; the static's initialisation is thread-safe, so the picker's icon thread may be
// the first caller.
const ScreenDpi& Dpi() {
    static const ScreenDpi dpi = [] {
        ScreenDpi read;
        raii::WindowDC screen(nullptr);
        if (screen) {
            read.x = GetDeviceCaps(screen.get(), LOGPIXELSX);
            read.y = GetDeviceCaps(screen.get(), LOGPIXELSY);
        }
        return read;
    }();
    return dpi;
}

// The icon group resource of this library at the standard size nearest the wanted one,
// copied at the wanted size when the two are too far apart.
HICON LoadGroupIcon(int group, bool small) {
    const IconLoadPlan plan = PlanIconLoad(ScaledIconProduct(Dpi().y, small));
    raii::UniqueIcon loaded(static_cast<HICON>(LoadImageW(
        ThisModule(), MAKEINTRESOURCEW(group), IMAGE_ICON, plan.standard, plan.standard, 0)));
    if (!loaded || !plan.resize) return loaded.release();
    HICON resized = nullptr;
    if (!IconFromIcon(loaded.get(), plan.wanted, plan.wanted, &resized)) return nullptr;
    return resized;
}

// Files of these types carry their own icon; every other type shows one icon for all its
// files.
bool OwnIconType(const std::wstring& extension) {
    for (const wchar_t* own : {L".exe", L".lnk", L".ico", L".cur", L".ani", L".cpl", L".dll"})
        if (extension == own) return true;
    return false;
}

// The file's extension in lower case with its dot; empty for none.
std::wstring Extension(const std::wstring& path) {
    const size_t dot = path.find_last_of(L'.');
    const size_t folder = path.find_last_of(L"\\/");
    if (dot == std::wstring::npos || (folder != std::wstring::npos && dot < folder)) return L"";
    std::wstring extension = path.substr(dot);
    for (wchar_t& c : extension) c = towlower(c);
    return extension;
}

// The shell's icon of a program, document or folder, from the system image list, kept by
// the store: one per file type for documents, one per file for programs, shortcuts and
// folders. Items of the same type or file share it; none of them owns it.
HICON LoadShellIcon(const LauncherItem& item, bool small) {
    ItemStore* store = item.Store();
    const std::wstring path = item.LaunchPath();
    if (!store) return nullptr;
    const bool folder = item.Kind() == kKindFolder || item.Kind() == kKindFolderGroup;
    const std::wstring extension = folder ? L"" : Extension(path);
    const bool byType = !extension.empty() && !OwnIconType(extension);
    const std::wstring key = (small ? L"s" : L"l") + (byType ? L"type:" + extension : L"file:" + path);
    return store->SharedIcon(key, [&] {
        return byType ? ShellTypeIcon(extension.c_str(), small) : ShellFileIcon(path.c_str(), small);
    });
}

// The applet's icon is borrowed from the store's applet list: the large one as it is, the
// small one as a copy of our own.
HICON AppletIcon(LauncherItem& item, bool small, bool* owned) {
    ItemStore* store = item.Store();
    if (!store) return nullptr;
    if (store->Applets().empty()) FillAppletList(*store);
    HICON appletIcon = nullptr;
    for (const auto& applet : store->Applets())
        if (applet && applet->AppId() == item.AppId()) {
            appletIcon = applet->largeIcon;
            break;
        }
    if (!appletIcon) return nullptr;
    if (!small) {
        *owned = false;
        return appletIcon;
    }
    HICON copy = nullptr;
    const int width = (Dpi().x + 3) * 16 / 96, height = (Dpi().y + 3) * 16 / 96;
    return IconFromIcon(appletIcon, width, height, &copy) ? copy : nullptr;
}

}  // namespace

void ForgetItemIcons(LauncherItem& item) {
    if (item.ownSmallIcon) DestroyIcon(item.ownSmallIcon);
    if (item.ownLargeIcon) DestroyIcon(item.ownLargeIcon);
    item.ownSmallIcon = item.ownLargeIcon = nullptr;
    item.smallIcon = item.largeIcon = nullptr;
}

const ItemIconSizes& IconSizes() {
    static const ItemIconSizes sizes = [] {
        ItemIconSizes made;
        made.small = std::max(16, ScaledIconProduct(Dpi().y, true) / 96);
        made.large = std::max(32, ScaledIconProduct(Dpi().y, false) / 96);
        return made;
    }();
    return sizes;
}

int ScaledIconProduct(int dpiY, bool small) { return small ? (dpiY + 3) * 16 : dpiY * 32 + 48; }

IconLoadPlan PlanIconLoad(int scaled) {
    IconLoadPlan plan;
    plan.wanted = scaled / 96;
    plan.standard = plan.wanted < 18 ? 16 : plan.wanted < 34 ? 32 : 64;
    const int slack = scaled / 768 + 1;
    plan.resize = plan.wanted - plan.standard > slack || plan.standard - plan.wanted > slack;
    return plan;
}

HICON ItemIcon(LauncherItem& item, bool small, bool cachedOnly) {
    const int group = IconGroupForItem(item);
    if (group != item.iconGroup) {
        ForgetItemIcons(item);
        item.iconGroup = group;
    }
    // Shared icons that the store has destroyed since the item took them are forgotten.
    if (ItemStore* store = item.Store();
        store && item.sharedIconGeneration != store->SharedIconGeneration()) {
        if (item.smallIcon != item.ownSmallIcon) item.smallIcon = item.ownSmallIcon;
        if (item.largeIcon != item.ownLargeIcon) item.largeIcon = item.ownLargeIcon;
        item.sharedIconGeneration = store->SharedIconGeneration();
    }
    HICON& cached = small ? item.smallIcon : item.largeIcon;
    if (cached || cachedOnly) return cached;

    bool owned = true;
    HICON icon = nullptr;
    if (group) {
        icon = LoadGroupIcon(group, small);
    } else {
        switch (item.Kind()) {
        case kKindProgram:
        case kKindFolderGroup:
        case kKindFolderIconShortcut:
        case kKindDocument:
        case kKindCustomFile:
        case kKindFolder:
            icon = LoadShellIcon(item, small);
            owned = false;
            break;
        case kKindApplet:
            icon = AppletIcon(item, small, &owned);
            break;
        default:
            break;
        }
    }
    if (!icon) return nullptr;
    if (owned) (small ? item.ownSmallIcon : item.ownLargeIcon) = icon;
    cached = icon;
    return icon;
}
