#pragma once
// The archive interface that the image pack reads ZIP archives through: open an archive,
// list its items and unzip one into memory. Every entry point answers a result code and
// also keeps it as the last result, for ZipResultText(1, ...).
// The archive is outside input: a damaged or hostile file gives an error code, never a
// read outside the file's own fields or a wrong item reported as success.
#include <windows.h>

#include <memory>

enum ZipResult : DWORD {
    ZipOk = 0,
    ZipDuplicateFailed = 0x100,
    ZipOpenFailed = 0x200,
    ZipNoMemory = 0x300,
    ZipWriteFailed = 0x400,
    ZipNotFound = 0x500,
    ZipMoreData = 0x600,
    ZipCorrupt = 0x700,
    ZipReadFailed = 0x800,
    ZipPassword = 0x1000,
    ZipBadArguments = 0x10000,
    ZipNotMemoryArchive = 0x20000,
    ZipMemoryTooSmall = 0x30000,
    ZipPreviousError = 0x40000,
    ZipAlreadyEnded = 0x50000,
    ZipSizeWrong = 0x60000,
    ZipPartlyUnzipped = 0x70000,
    ZipMixedModes = 0x80000,
    ZipNotInitialised = 0x1000000,
    ZipUnseekable = 0x2000000,
    ZipNoChange = 0x4000000,
    ZipFlateError = 0x5000000,
};

// Name length of ZipItemInfo, terminator included.
constexpr int kZipNameLength = 260;

struct ZipItemInfo {
    int index;                         // for index -1: the number of items
    wchar_t name[kZipNameLength];      // cleaned item name
    DWORD attributes;                  // FILE_ATTRIBUTE_* bits
    FILETIME accessTime;               // UTC
    FILETIME creationTime;
    FILETIME modificationTime;
    DWORD compressedSize;
    DWORD uncompressedSize;
};

struct ZipArchive;

// Null with the last result set (ZipOpenFailed) when the file or the archive cannot be opened.
ZipArchive* OpenArchive(const wchar_t* path);
// index -1 gives the archive information.
DWORD GetItemInfo(ZipArchive* archive, int index, ZipItemInfo* info);
// Also gives the offset of the item's entry in the central directory, for UnzipToMemory.
DWORD GetItemInfoWithOffset(ZipArchive* archive, int index, ZipItemInfo* info,
                            DWORD* directoryOffset);
// The information of the entry at a central-directory offset, taken as item `index`; lets a
// stored index be checked against the entry it points to without walking the archive.
DWORD GetItemInfoAtOffset(ZipArchive* archive, int index, DWORD directoryOffset,
                          ZipItemInfo* info);
// Unzips up to `length` bytes of an item. With directoryOffset >= 0 the item is reached
// directly through its central-directory entry. ZipOk when the whole item was read and its
// CRC matched; ZipMoreData when the buffer filled first (the item stays open and the next call
// with the same index goes on where this one ended); ZipCorrupt for a CRC mismatch.
DWORD UnzipToMemory(ZipArchive* archive, int index, void* buffer, DWORD length,
                    LONGLONG directoryOffset);
// Closes the archive and frees it.
DWORD CloseArchive(ZipArchive* archive);

// Copies the text of a result code (1: the last result) and answers the text's length.
int ZipResultText(DWORD code, wchar_t* buffer, int bufferLength);

struct ZipArchiveCloser {
    void operator()(ZipArchive* archive) const { CloseArchive(archive); }
};
// Owner of an open archive.
using UniqueZipArchive = std::unique_ptr<ZipArchive, ZipArchiveCloser>;
