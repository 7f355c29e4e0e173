#pragma once
// The name cache's process-wide state, shared by every MNameCache object of the library:
// the maps that the program scan fills with the folders it listed, the programs found missing
// and those that wait for a scan, and the scan's control.
//
// The scan runs on a thread of its own and builds its maps apart; it hands them over under
// the lock when it ends, so a lookup never meets half-built maps. "In progress" is set before
// the thread starts and cleared as the thread's last act, and the thread holds the library
// loaded until then.
#include <string>

#include "name_cache_maps.h"

namespace namecache {

// The folder the scan starts from, in the device's form.
constexpr wchar_t kProgramFolder[] = L"\\windows";

// Starts a full scan unless one runs; a request to stop that is still pending is withdrawn.
void StartNameScan();
// Asks a running scan to end; it then publishes what it found so far.
void RequestScanStop();
bool ScanInProgress();
// Whether any scan has ended since the library was loaded.
bool ScanEverFinished();

// Lookups of lower-case keys in the published maps: the shortcut map first, then the
// program map. kNotFound when neither holds the key.
Kind FindIconPath(const std::wstring& key, std::wstring* path);
bool FindTitle(const std::wstring& exeName, std::wstring* title);

// The program file a key names: a title key ("pword.exe" followed by a window title) up to
// and including its first ".exe"; any other key whole. A scan finds a title key only through
// a shortcut to that program, so what one scan left missing for a program holds for all its
// titles.
std::wstring ProgramOfKey(const std::wstring& key);
// Whether a new scan could find nothing the last one did not: a scan has finished, none of
// the folders it listed has changed since (looked at no more than once a second), and it
// started less than a minute ago. A changed folder forgets the programs known missing.
bool ScanResultCurrent();
// A miss of `program`'s keys that the current result settles: missing from then on. The set
// is bounded; when full it starts again.
void NoteMissing(const std::wstring& program);
// A miss that the scan the caller starts next is to settle.
void PendForRescan(const std::wstring& program);
// Once the scan they waited for has ended: the pending programs count as missing.
void SettlePendingNames();
bool IsKnownMissing(const std::wstring& program);

}  // namespace namecache
