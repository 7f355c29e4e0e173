#pragma once
// The Pocket PC Today screen's contract with its custom items: the registry keys it reads,
// the record it hands to each item, the entry points it calls by ordinal and the messages
// that pass between the screen (the item window's parent) and an item window.
#include <windows.h>

// HKEY_LOCAL_MACHINE: one subkey per item, with "DLL", "Order", "Enabled", "Type",
// "Options" and "Selectability".
constexpr wchar_t kTodayItemsKeyPath[] = L"Software\\Microsoft\\Today\\Items";
constexpr DWORD kTodayItemTypeCustom = 4;  // "Type" of an item that a library draws

// Messages the item sends to the screen.
constexpr UINT TODAYM_GETCOLOR = WM_USER + 100;        // 1124: wParam a TODAYCOLOR_ id; answers a COLORREF
constexpr UINT TODAYM_DRAWWATERMARK = WM_USER + 101;   // 1125: lParam a TodayDrawWatermarkInfo*
constexpr UINT TODAYM_TOOKSELECTION = WM_USER + 102;   // 1126: wParam the item window

// Messages the screen sends to the item window.
constexpr UINT WM_TODAYCUSTOM_QUERYREFRESHCACHE = WM_USER + 243;  // 1267: wParam a TODAYLISTITEM*
constexpr UINT WM_TODAYCUSTOM_RECEIVEDSELECTION = WM_USER + 244;  // 1268: wParam the key that moved it
constexpr UINT WM_TODAYCUSTOM_LOSTSELECTION = WM_USER + 245;      // 1269
constexpr UINT WM_TODAYCUSTOM_USERNAVIGATION = WM_USER + 246;     // 1270: wParam the key
constexpr UINT WM_TODAYCUSTOM_ACTION = WM_USER + 247;             // 1271: wParam the key

// Colour ids of TODAYM_GETCOLOR.
constexpr DWORD TODAYCOLOR_TEXT = 0x10000004;
constexpr DWORD TODAYCOLOR_HIGHLIGHT = 0x10000022;
constexpr DWORD TODAYCOLOR_HIGHLIGHTEDTEXT = 0x10000023;

// The screen's record of one item. The screen owns it for the item's life; the item reads
// it and, answering WM_TODAYCUSTOM_QUERYREFRESHCACHE, writes its height (cyp).
struct TODAYLISTITEM {
    wchar_t name[MAX_PATH];     // the item's key name under kTodayItemsKeyPath
    DWORD type;                 // "Type"
    BOOL enabled;               // "Enabled"
    DWORD order;                // "Order"
    DWORD cyp;                  // height in pixels; 0 until the item gives one
    DWORD selectability;        // "Selectability": 0 never takes the selection
    DWORD options;              // "Options", the item's own flags
    wchar_t dllPath[MAX_PATH];  // "DLL"
    HINSTANCE dll;              // the loaded library
    HWND window;                // what InitializeCustomItem returned
};

// lParam of TODAYM_DRAWWATERMARK: draw the screen's background for `window`'s place into
// `dc` at `rect` (in the item window's coordinates).
struct TodayDrawWatermarkInfo {
    HDC dc;
    RECT rect;
    HWND window;
};

// Exports by ordinal of an item library.
constexpr WORD kInitializeCustomItemOrdinal = 240;
constexpr WORD kCustomItemOptionsOrdinal = 241;
// Creates the item's child window of `parent`; null when it cannot.
using InitializeCustomItemProc = HWND(WINAPI*)(TODAYLISTITEM* item, HWND parent);
// The item's options dialog procedure.
using CustomItemOptionsProc = INT_PTR(CALLBACK*)(HWND dialog, UINT message, WPARAM wParam,
                                                 LPARAM lParam);
