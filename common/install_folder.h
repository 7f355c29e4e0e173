#pragma once
// The suite's files lie in one install folder, stored by the installer as "InstallFolder" in
// each product's install key (HKEY_CURRENT_USER\Software\Movarin<Product>\<Product>).
#include <string>

#include "settings_key.h"

// "InstallFolder" + "\" + name (one backslash always inserted); with no folder stored, the
// folder of this library's own file + name; the name alone when that path is unknown.
std::wstring InstallPath(SettingsKey& installKey, const wchar_t* fileName);

// A version file of the install folder read as eight-bit text with every space, carriage
// return and line feed removed; empty when it cannot be read. An empty "InstallFolder" reads
// "\" + name.
std::wstring ReadVersionFile(SettingsKey& installKey, const wchar_t* fileName);
