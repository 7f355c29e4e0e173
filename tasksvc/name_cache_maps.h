#pragma once
// What the program scan learns about the phone's programs, keyed by lower-case names.
#include <windows.h>

#include <string>
#include <unordered_map>
#include <vector>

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
    // Every folder the scan listed, with its time of last change as it was just before the
    // listing: while none of them has changed, a new scan would find nothing new.
    struct Folder {
        std::wstring devicePath;
        FILETIME written;
    };
    std::vector<Folder> folders;
};

}  // namespace namecache
