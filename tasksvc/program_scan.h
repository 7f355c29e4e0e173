#pragma once
// The walk of the phone's program folder that fills the name cache's maps.
#include <functional>
#include <string>

#include "name_cache_maps.h"

namespace namecache {

// Folders below this depth (the scanned folder itself is depth 1) are not entered.
constexpr int kMaxScanDepth = 20;

// Adds the program files and shortcuts of `folder` (a device path, "\windows") and its
// subfolders to `maps`, sleeping 1 ms per entry so that the phone stays responsive. Keys and
// paths are lower-cased and keep the device's form. Ends early once `stopRequested` answers
// true.
void ScanForPrograms(const std::wstring& folder, int depth, NameCacheMaps& maps,
                     const std::function<bool()>& stopRequested);

// Whether any folder of a scan's list has changed, or gone, since the scan listed it.
bool FoldersChanged(const std::vector<NameCacheMaps::Folder>& folders);

// A shortcut target split as the scan keys it: the lower-case executable name (after its
// last '\', trimmed) and the trimmed, lower-cased text after the first ".exe".
struct ShortcutTarget {
    std::wstring exeName;
    std::wstring arguments;
};
ShortcutTarget SplitShortcutTarget(const std::wstring& target);

}  // namespace namecache
