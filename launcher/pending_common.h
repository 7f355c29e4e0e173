#pragma once
// STAND-IN, to be removed: translation and the install folder belong to the common library,
// which is being built beside the launcher. These declarations carry the names and
// signatures the common library gives them; once it is merged this header includes its
// "translation.h" and "install_folder.h" instead and pending_common.cpp goes.
#include <windows.h>

#include <string>

#include "settings_key.h"

DWORD LanguageId(SettingsKey* key);
std::wstring Translate(SettingsKey* key, DWORD resourceId, DWORD itemId, const wchar_t* defaultText);
std::wstring LoadResString(UINT stringId);
std::wstring LoadTranslatedString(UINT stringId, SettingsKey* key);
std::wstring InstallPath(SettingsKey& installKey, const wchar_t* fileName);
