#pragma once
// The registry task caches that outlive every task object and process: per program (its
// title key or executable name) the icon kind and path found by the last finished scan and a
// window title, under HKEY_CURRENT_USER\Software\Movarin. They answer while a scan runs.
// The task services are their only writer; the last writer wins.
#include <windows.h>

#include <string>

namespace taskcache {

// Value names that are empty are neither read nor written: an empty name would be the key's
// default value, shared by every program without a name. A store writes only a value that
// differs from the stored one and answers the registry's status (ERROR_SUCCESS when the
// value is as asked, also when nothing needed writing).
long IconKind(const std::wstring& valueName, long fallback);
std::wstring IconPath(const std::wstring& valueName);
LONG StoreIcon(const std::wstring& valueName, long kind, const std::wstring& path);

std::wstring Title(const std::wstring& valueName);
LONG StoreTitle(const std::wstring& valueName, const std::wstring& title);
// The same, only when the value holds no title: a program's copies share their value, which
// holds whichever copy's title came last.
LONG StoreMissingTitle(const std::wstring& valueName, const std::wstring& title);

}  // namespace taskcache
