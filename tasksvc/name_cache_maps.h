#pragma once
// What the program scan learns about the phone's programs, keyed by lower-case names.
#include <string>
#include <unordered_map>

namespace namecache {

// Kinds of answer of the name cache, as GetIconAndPath reports them.
enum Kind : long { kNotFound = 0, kShortcut = 1, kProgramFile = 2, kScanInProgress = 3 };

using NameMap = std::unordered_map<std::wstring, std::wstring>;

struct NameCacheMaps {
    // "pword.exe" -> "\windows\pword.exe": every program file seen.
    NameMap programs;
    // Shortcut paths by the target's executable name, by that name followed by the
    // shortcut's arguments, and by that name followed by the lower-cased shortcut title.
    NameMap shortcuts;
    // Executable name -> the title of its shortcut (the file name without ".lnk").
    NameMap titles;
};

}  // namespace namecache
