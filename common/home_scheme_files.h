#pragma once
// Names of the home scheme files: the active one, the new one an install or removal writes,
// and the backup written beside it.
#include <string>

#include "home_installer.h"
#include "settings_key.h"

constexpr wchar_t kDefaultScheme[] = L"\\Application Data\\Home\\full.home.xml";
constexpr wchar_t kDefaultDesktopScheme[] = L"\\Application Data\\Home\\mvorbit.home.xml";

// current: the "Scheme" value of `homeKey` (the default scheme when missing or empty). new and
// backup are derived from it, lower-cased; with a product name (the desktop suite) by the
// "mvorbit" naming, else by alternating "movrn1" / "movrn2" with the backup "movrn3". Neither
// is ever the current file's name, and the two differ, so that writing them can never damage
// the active scheme. Always returns 1.
int ChooseSchemeFiles(HomeInstaller& record, SettingsKey& homeKey, std::wstring& current,
                      std::wstring& newName, std::wstring& backup, const wchar_t* productName);

// The naming alone, from a given current name.
void DeriveSchemeFiles(const std::wstring& current, const wchar_t* productName,
                       std::wstring& newName, std::wstring& backup);
