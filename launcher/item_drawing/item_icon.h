#pragma once
// The icon of a launcher item, loaded for the screen's resolution: the library's icon group
// for the item's kind and state, the shell's icon of the file, or the applet's icon. Icons
// are cached on the item (see LauncherItem's icon fields); the shell's icons are kept by the
// item's store, one per document type or per program, shortcut or folder, and lent to the
// items that show them. Besides the host's thread, the item picker's icon thread calls
// ItemIcon for the items of the picker's own store; nothing here is shared between stores
// except the sizes, which are fixed once.
#include <windows.h>

class LauncherItem;

// Icon sizes of this screen, fixed at the first call from its LOGPIXELSY.
struct ItemIconSizes {
    int small = 16;  // (LOGPIXELSY + 3) * 16 / 96, at least 16
    int large = 32;  // (LOGPIXELSY * 32 + 48) / 96, at least 32
};
const ItemIconSizes& IconSizes();

// How an icon of a group is loaded at a resolution: `scaled` is (dpiY + 3) * 16 for small
// icons, dpiY * 32 + 48 for large ones; the icon wanted is scaled / 96 square, loaded at the
// nearest standard size (16, 32, 64) and copied at the wanted size only when the two differ
// by more than scaled / 768 + 1.
struct IconLoadPlan {
    int wanted = 0;
    int standard = 0;
    bool resize = false;
};
int ScaledIconProduct(int dpiY, bool small);
IconLoadPlan PlanIconLoad(int scaled);

// The item's icon, small or large; null when it has none. The item keeps it (do not destroy
// it): the icons are reloaded when the item's icon group changes and destroyed with the
// item. With `cachedOnly` nothing is loaded and only an icon already cached is answered.
HICON ItemIcon(LauncherItem& item, bool small, bool cachedOnly);
// Drops the item's cached icons (destroying its own ones), after its file or icon changed:
// what it shows is loaded afresh on the next call.
void ForgetItemIcons(LauncherItem& item);
