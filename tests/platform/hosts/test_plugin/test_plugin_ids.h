#pragma once
// What the host tests and their test plug-in library agree on: the classes, their colours
// and where the plug-in records what it receives.
#include <windows.h>

// HKEY_CURRENT_USER: one REG_SZ value per plug-in or Today item name, holding its events
// as "entry;entry;...", and "<name>Timers", the count of its timer events.
constexpr wchar_t kTestLogKeyPath[] = L"Software\\StandIn\\TestPlugin";
constexpr wchar_t kTestPluginFile[] = L"StandInTestPlugin.dll";

// "Red": two rows (the first Down stays inside), re-arms its timer every 30 ms.
constexpr CLSID kRedPluginClsid = {0x5EB1A001, 0x7D3C, 0x4C7E, {0x9F, 0x00, 0x00, 0x00, 0x00, 0x00, 0xA0, 0x01}};
constexpr wchar_t kRedPluginClsidText[] = L"{5EB1A001-7D3C-4C7E-9F00-00000000A001}";
// "Green": one row, arms its timer once at its first paint and never again.
constexpr CLSID kGreenPluginClsid = {0x5EB1A001, 0x7D3C, 0x4C7E, {0x9F, 0x00, 0x00, 0x00, 0x00, 0x00, 0xA0, 0x02}};
constexpr wchar_t kGreenPluginClsidText[] = L"{5EB1A001-7D3C-4C7E-9F00-00000000A002}";

constexpr COLORREF kRedPluginColor = RGB(255, 0, 0);
constexpr COLORREF kGreenPluginColor = RGB(0, 255, 0);
constexpr DWORD kRedTimerMs = 30;

// Painting: the plug-in's rectangle is filled with its colour, or with COLOR_HOMEHIGHLIGHT
// while selected; a 10x10 mark in COLOR_HOMETEXT sits at (left + 4 + 20 * row, top + 4).
// A Today item fills (10, 4)-(50, height - 4) with its "Options" colour, or with
// TODAYCOLOR_HIGHLIGHT while selected, and (60, 4)-(70, 14) with TODAYCOLOR_TEXT, or
// TODAYCOLOR_HIGHLIGHTEDTEXT while selected; the rest of it is the watermark.
constexpr int kTestTodayItemHeight = 36;

// Scheme attributes of a test plug-in: "on-action" "dialog" (see RunTestDialog) or "box" (a
// message box); "fault" "paint" (an access violation at every paint); "first-timer" N (its
// first timer, armed at its first paint, takes N ms, and keys before it are recorded as
// "key <code> early" and change nothing); "busy" N (from its first timer for N ms, a posted
// message of its own always waits in the thread's queue and takes 15 ms). The plug-in records "dialog-ended" when its modal
// window returns, and "late <code>" for every event after that.
constexpr COLORREF kTestDialogColor = RGB(200, 0, 200);
// Bits above the colour in a Today item's "Options": the same for Today items.
constexpr DWORD kTodayItemDialogOnAction = 0x01000000;
constexpr DWORD kTodayItemFaultOnPaint = 0x02000000;
// Answers its first refresh query with half its height and the later ones with all of it, as
// an item does that learns its size once it has loaded: the items below it move down.
constexpr DWORD kTodayItemGrowsLater = 0x04000000;
