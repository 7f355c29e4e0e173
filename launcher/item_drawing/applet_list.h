#pragma once
// The store's list of Control Panel applets: one kind-1 item per applet that the applet
// library reports, each holding its own copy of the applet's icon.
class ItemStore;

// The applet library every applet item comes from.
constexpr wchar_t kAppletLibrary[] = L"cplmain.cpl";

// Appends an item per applet of `library` to the store's applet list: title and file are the
// applet's name, appid its index, appdata its data word. The store's parent window is handed
// to the applet calls. A library that is missing, has no "CPlApplet" or refuses CPL_INIT
// adds nothing; an applet whose inquiry fails is skipped.
void FillAppletList(ItemStore& store, const wchar_t* library = kAppletLibrary);
