#pragma once
// The Control Panel's applets as launcher items, asked of the applet library through its
// "CPlApplet" entry: for the store's applet list (where applet items take their icons) and
// for the item picker's catalogue.
#include <windows.h>

#include "launcher_item.h"

class ItemStore;

// The applet library every applet item comes from.
constexpr wchar_t kAppletLibrary[] = L"cplmain.cpl";

// Appends one kind-1 item of `store` per applet of `library` to `target`: title and file are
// the applet's name, appid its index, appdata its data word, and its large icon a copy of the
// applet's icon that the item owns. `parent` is handed to the applet calls. A library that is
// missing, has no "CPlApplet" or refuses CPL_INIT adds nothing; an applet whose inquiry fails
// is skipped. The library is freed before the call returns.
void ScanControlPanelApplets(ItemStore* store, HWND parent, ItemList& target,
                             const wchar_t* library = kAppletLibrary);

// Appends the applets of `library` to the store's applet list, with the store's parent window
// handed to the applet calls.
void FillAppletList(ItemStore& store, const wchar_t* library = kAppletLibrary);
