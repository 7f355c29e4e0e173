#pragma once
// Names of the home scheme files: the active one, the new one an install or removal writes,
// and the backup written beside it.
#include <string>

#include "home_installer.h"
#include "settings_key.h"

constexpr wchar_t kDefaultScheme[] = L"\\Application Data\\Home\\full.home.xml";
constexpr wchar_t kDefaultDesktopScheme[] = L"\\Application Data\\Home\\mvorbit.home.xml";

// current: the "Scheme" value of `homeKey` (the default scheme when missing or empty). new and
// backup are derived from it, lower-cased, by renaming its file name only (a folder may hold
// any word); with a product name (the desktop suite) by the
// "mvorbit" naming, which adds ".mvorbit" to a scheme of other naming and then alternates
// ".m1" / ".m2" (backup "oldmvorbit"), else by alternating "movrn1" / "movrn2" with the backup
// "movrn3". Neither is ever the current file's name, and the two differ, so that writing them
// can never damage the active scheme. Always returns 1.
int ChooseSchemeFiles(HomeInstaller& record, SettingsKey& homeKey, std::wstring& current,
                      std::wstring& newName, std::wstring& backup, const wchar_t* productName);

// The naming alone, from a given current name.
void DeriveSchemeFiles(const std::wstring& current, const wchar_t* productName,
                       std::wstring& newName, std::wstring& backup);

// What the home key named before an install or removal switched the scheme: the active
// scheme, the one the installer last made active ("SchemeMovarinOwn"), and its backup
// ("SchemeMovarinBack").
struct SchemeFilesBefore {
    std::wstring current;
    std::wstring own;
    std::wstring backup;
};
constexpr wchar_t kOwnSchemeValue[] = L"SchemeMovarinOwn";

// Once "Scheme" names `newName` and "SchemeMovarinBack" `backup`: deletes the files the
// installer wrote before and uses no longer (its earlier scheme and backup), so that their
// number stays bounded. Only a file in the folder of `newName` whose name the naming above
// makes is deleted, never the scheme that was active when the user chose it: the recorded
// values may have been edited or restored.
void RetireSchemeFiles(const SchemeFilesBefore& before, const std::wstring& newName,
                       const std::wstring& backup);
