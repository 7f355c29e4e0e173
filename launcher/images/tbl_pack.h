#pragma once
// The "tbl;" pack: entry files one after another, then a text index of
// "name;offset;size" records separated by "|", and in the file's last 30 bytes the text
// "tbl;" with the index's offset. The file is outside input: every offset and size is
// checked against the file before anything is allocated or read.
#include <windows.h>

#include <string>
#include <unordered_map>

struct TblEntry {
    std::string name;
    DWORD offset;
    DWORD size;
};
// Keyed by the entry name as stored in the pack.
using TblIndex = std::unordered_map<std::string, TblEntry>;

// Reads the index of the pack at `path` into `index` (emptied first). S_OK; E_FAIL when the
// file cannot be read or holds no valid trailer; E_OUTOFMEMORY. Records whose data would
// not lie before the index are left out.
HRESULT ReadTblIndex(const wchar_t* path, TblIndex& index);

// Reads one entry whole into a buffer from malloc (the caller frees it). S_OK; E_FAIL when
// the file cannot be read or no longer holds the entry; E_OUTOFMEMORY.
HRESULT ReadTblEntry(const wchar_t* path, const TblEntry& entry, BYTE** data);
