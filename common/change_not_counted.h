#pragma once
// What a dialog tells the user when a change it stored could not be counted: "cfgid" was not
// raised (another program held the counter's lock too long), so running panels may not show
// the change until something else raises it. One text for every product, through the
// translation table; its English is here, so that a product needs no resource for it.
#include <windows.h>

#include <string>

#include "settings_key.h"

// The text's key in the translation tables (0, 0, this id).
constexpr UINT kStrChangeNotCounted = 620;
extern const wchar_t kChangeNotCountedEnglish[];

// The text in the language of `key` (may be null), the system's words for `error` after it.
std::wstring ChangeNotCountedText(SettingsKey* key, LONG error);

// Nothing for ERROR_SUCCESS; else the text in a message box titled `caption`, owned by `owner`.
void TellChangeNotCounted(HWND owner, const std::wstring& caption, SettingsKey* key, LONG error);
