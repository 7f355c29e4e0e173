#pragma once
// The archive of the launcher's standard images ("std.tgl" in the install folder), read as
// a ZIP archive with its index cached in a ".zdx" file beside it, or else as a "tbl;" pack.
// Callers ask for an entry by file name and get its bytes. Used from the panel's user-
// interface thread only.
#include <windows.h>

#include <string>

#include "tbl_pack.h"
#include "zip_index_cache.h"
#include "zip_reader.h"

class ImagePack {
public:
    ImagePack() = default;
    ImagePack(const ImagePack&) = delete;
    ImagePack& operator=(const ImagePack&) = delete;

    void SetPath(const wchar_t* path);
    // S_OK when opened as ZIP or as a tbl pack; S_FALSE when the tbl index was already
    // loaded; E_FAIL or E_OUTOFMEMORY when neither format could be read.
    HRESULT Open();
    // Opens the pack again when the path differs from the current one or nothing is loaded;
    // otherwise S_OK at once. Called before every image.
    HRESULT Reopen(const wchar_t* path);
    bool IsEmpty();
    bool IsZipIndexEmpty();
    // On S_OK *data is a buffer from malloc that the caller frees, *size its length.
    // S_FALSE: no name, no such entry or an empty one; E_FAIL: the tbl file could not be
    // read; E_ACCESSDENIED: the archive cannot be re-opened or the entry not unzipped whole;
    // HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE): the entry holds more than `largest` bytes,
    // found before anything of it is read or inflated; E_OUTOFMEMORY: no buffer for it.
    HRESULT ReadEntry(const wchar_t* name, BYTE** data, DWORD* size, DWORD largest = MAXDWORD);
    // ZIP: closes the archive (its index stays); tbl: empties the index.
    void Close();

private:
    enum Mode { NeverOpened = 0, TblMode = 1, ZipMode = 2 };

    HRESULT OpenZip(bool rebuild);
    bool CacheMatchesArchive();
    void BuildZipIndex(int itemCount);
    HRESULT OpenTbl();
    HRESULT ReadZipEntry(const std::wstring& name, BYTE** data, DWORD* size, DWORD largest);

    UniqueZipArchive archive_;
    Mode mode_ = NeverOpened;
    std::wstring path_;
    TblIndex tblIndex_;
    ZipIndex zipIndex_;
    // The archive that zipIndex_ describes.
    ArchiveIdentity indexedArchive_;
};
