#pragma once
// Memory and storage calls of the target, scaled to a phone: tens of megabytes of memory,
// a main storage and storage cards that appear as folders of the root. The figures come from
// the device state groups "Memory", "MainStorage" and "StorageCards\<card name>".
#include <windows.h>

// The target's memory status record: 32-bit fields, 32 bytes.
struct CeMemoryStatus {
    DWORD dwLength;
    DWORD dwMemoryLoad;  // percent in use
    DWORD dwTotalPhys;
    DWORD dwAvailPhys;
    DWORD dwTotalPageFile;
    DWORD dwAvailPageFile;
    DWORD dwTotalVirtual;
    DWORD dwAvailVirtual;
};
static_assert(sizeof(CeMemoryStatus) == 32, "the target's record is 32 bytes");

// GlobalMemoryStatus of the target. State "Memory": TotalPhysKB (65536), AvailPhysKB (24576),
// MemoryLoad (from the two when unset).
void CeGlobalMemoryStatus(CeMemoryStatus* status);

// GetDiskFreeSpaceEx of the target. A path whose first folder is a storage card's name
// ("\Storage Card\x", "Storage Card") answers for that card, any other path for the main
// storage. State of either: TotalMB, FreeMB, Readable (1; 0 makes the call fail).
// Main storage defaults: 128 MB, 48 MB free.
BOOL CeGetDiskFreeSpaceEx(const wchar_t* directory, ULARGE_INTEGER* freeBytesAvailable,
                          ULARGE_INTEGER* totalBytes, ULARGE_INTEGER* totalFreeBytes);

// The target's find record (560 bytes): no short name, an object id instead.
struct CeFindData {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwOID;
    WCHAR cFileName[MAX_PATH];
};
static_assert(sizeof(CeFindData) == 560, "the target's record is 560 bytes");

// The flash-card enumeration: every subkey of "StorageCards" is a card named like it, with
// "Attributes" (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_TEMPORARY when unset). The search
// handle is released with CloseHandle (raii::UniqueHandle); INVALID_HANDLE_VALUE and
// ERROR_NO_MORE_FILES when there is no card.
HANDLE FindFirstFlashCard(CeFindData* findData);
BOOL FindNextFlashCard(HANDLE search, CeFindData* findData);
