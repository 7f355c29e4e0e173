#pragma once
// Where the dialogs get an item's icon and preview. The launcher's item drawing takes this
// place once it is in; until then the icon of the item's file from the shell, or its applet's
// icon, serves.
#include <windows.h>

class LauncherItem;

// The item's small or large icon, cached in the item, which destroys it; null when it has
// none. Safe on the item picker's icon thread for items that only that thread asks about.
HICON DialogItemIcon(LauncherItem& item, bool small);

// Forgets the item's cached icons (its own ones are destroyed), after its icon changed.
void ForgetItemIcons(LauncherItem& item);

// The edit dialog's preview: the rectangle in the window colour, then the item's icon in it
// (its icon file when that loads, else its own icon).
void DrawItemPreview(LauncherItem& item, HDC dc, const RECT& rect);
