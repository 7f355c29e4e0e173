#pragma once
// Pictures of a dialog for a person to look at, and what a person sees of it on the phone's
// screen; with them the message pumping that tests need while a dialog's timers run.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "message_pump.h"

// Copies what the dialog and its soft-key bar show into a DIB and writes `name`.png into
// the folder of the test program (`name`_480x640.png on a phone of another screen than
// 240x320). False when nothing could be written.
bool SaveDialogSnapshot(HWND dialog, const wchar_t* name);

// The menu bar that the shell stand-in made for `dialog`, or null.
HWND MenuBarOf(HWND dialog);
// The text of command `id` in the menu `menuId` of the dialog's menu bar: "<no menu>" when the
// bar has no such menu, "<absent>" when the menu lacks the command.
std::wstring MenuCommandText(HWND dialog, int menuId, UINT id);

// What a person sees of a full-screen dialog on the phone: it covers the phone's screen
// (PhoneScreenRect) from its top down to its menu bar, which ends at the screen's bottom, its
// text is 8 points at the phone's density ("Dpi" of the device's "Display"), and each of its
// visible controls lies across its client area, none cut off at the sides.
testing::AssertionResult FillsPhoneScreen(HWND dialog);
