#pragma once
// The name cache's process-wide state, shared by every MNameCache object of the library:
// the maps that the program scan fills, the names found missing and those that wait for a
// scan, and the scan's control.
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

// Names answered "scan in progress": the scan that ran may have passed their programs'
// folders before they were asked, so it does not settle them; the next miss takes them along.
void NoteAskedDuringScan(const std::wstring& key);
// A miss after a finished scan: the name waits for the scan the caller starts next, and with
// it every name asked during an earlier scan that the maps do not hold and that is not known
// missing, so that one scan settles them all.
void PendForRescan(const std::wstring& key);
// Once the scan they waited for has ended: the pending names count as missing.
void SettlePendingNames();
bool IsKnownMissing(const std::wstring& key);

}  // namespace namecache
