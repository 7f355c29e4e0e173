#pragma once
// Test seams of the name cache's process-wide state; the library itself never calls them.
#include <cstddef>
#include <string>

namespace namecache {

// The scan starts from `deviceFolder` in place of "\windows"; empty restores that.
void SetScanRootForTests(const std::wstring& deviceFolder);
// While held, a scan that has walked its folders does not finish: a test can look at what
// the services answer during a scan however fast the scan is.
void HoldScanForTests(bool hold);
// Scans started since the state was last forgotten.
int ScansStartedForTests();
// How many programs count as missing.
size_t MissingNamesForTests();
// Releases a held scan, stops a running scan and waits for its thread, then forgets everything the process
// learned: maps, missing, pending and asked names, the finished mark and the scan root.
void ResetNameCacheForTests();

}  // namespace namecache
