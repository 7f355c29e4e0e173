#pragma once
// The ".zdx" file beside a ZIP image pack: its index of items, so that opening the pack
// need not walk the archive. It starts with what identifies the archive it was made from;
// a file that does not match or is damaged in any way is not used (the caller rebuilds
// it). It is written to a temporary file and renamed, so a reader never sees half of one.
//
// Layout, little-endian: "zdx1", archive size (64 bits), archive last-write time (64),
// item count (32), record count (32), then per record: name length in bytes (32), the
// lower-cased name in UTF-16 without terminator, item index (32), uncompressed size (32),
// offset of the item's central-directory entry (32).
#include <windows.h>

#include <string>
#include <unordered_map>

struct ZipIndexEntry {
    int index;
    DWORD size;
    DWORD directoryOffset;
};
// Keyed by the lower-cased item name.
using ZipIndex = std::unordered_map<std::wstring, ZipIndexEntry>;

struct ArchiveIdentity {
    ULONGLONG fileSize = 0;
    ULONGLONG lastWrite = 0;
    DWORD itemCount = 0;

    bool operator==(const ArchiveIdentity& o) const {
        return fileSize == o.fileSize && lastWrite == o.lastWrite && itemCount == o.itemCount;
    }
    bool operator!=(const ArchiveIdentity& o) const { return !(*this == o); }
};

// Size and last-write time of a file (item count left 0). False when it cannot be read.
bool ReadFileIdentity(const wchar_t* path, ArchiveIdentity& identity);

// The cache path of a pack: its extension replaced by ".zdx" (std.tgl gives std.zdx).
// Empty when the file name has no extension.
std::wstring ZipIndexCachePath(const std::wstring& packPath);

// Fills `index` from the cache when it is whole and made from an archive of `identity`.
bool LoadZipIndexCache(const std::wstring& cachePath, const ArchiveIdentity& identity,
                       ZipIndex& index);

// Replaces the cache; a failure only means there is no cache.
void WriteZipIndexCache(const std::wstring& cachePath, const ArchiveIdentity& identity,
                        const ZipIndex& index);
