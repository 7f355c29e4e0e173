#pragma once
// One entry of the view's item list: an item in display order, or a row-break marker while a
// dialog edits the rows.
#include <windows.h>

#include "item_drawing.h"

class LauncherItem;

struct ViewEntry {
    // The item's decoded image file, made by the item drawing on first use.
    EntryImage picture;
    // Owned by the store; null for a break marker.
    LauncherItem* item = nullptr;
    int isBreak = 0;
    // An item's position in the store's list; for a break marker the row it ends.
    int index = 0;
};
