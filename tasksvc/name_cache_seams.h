#pragma once
// Test seams of the name cache's process-wide state; the library itself never calls them.
#include <string>

namespace namecache {

// The scan starts from `deviceFolder` in place of "\windows"; empty restores that.
void SetScanRootForTests(const std::wstring& deviceFolder);
// Stops a running scan and waits for its thread, then forgets everything the process
// learned: maps, missing names, pending name, the finished mark and the scan root.
void ResetNameCacheForTests();

}  // namespace namecache
