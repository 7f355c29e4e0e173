#pragma once
// The control panel's applets as launcher items, asked of "cplmain.cpl" through its
// "CPlApplet" entry.
#include <windows.h>

#include "launcher_item.h"

class ItemStore;

// Appends one kind-1 item per applet: title and file are the applet's name, the application
// id its index, the application data its data value, and its large icon a copy of the
// applet's icon that the item owns. `parent` is handed to the applet calls. A missing library
// or entry, or an applet that refuses to initialise, appends nothing; an applet whose
// inquiry fails is skipped. The library is freed before the call returns.
void ScanControlPanelApplets(ItemStore* store, HWND parent, ItemList& target);

// Fills the store's applet list when it is empty (the icons of applet items come from it).
void FillAppletList(ItemStore& store);
