#include "image_pack.h"

#include <cstdlib>

#include "text/text_case.h"

namespace {

std::string Narrow(const std::wstring& text) {
    int length = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return std::string();
    std::string narrow(size_t(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, &narrow[0], length, nullptr, nullptr);
    narrow.resize(size_t(length - 1));
    return narrow;
}

// Deflate cannot expand data more than about 1032 times; a size beyond that cannot come
// out of an archive of this size.
bool PlausibleSize(DWORD size, ULONGLONG archiveSize) {
    return ULONGLONG(size) <= archiveSize * 1032 + 1024;
}

const HRESULT kEntryTooLarge = HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE);

}  // namespace

void ImagePack::SetPath(const wchar_t* path) { path_ = path ? path : L""; }

HRESULT ImagePack::Open() {
    if (SUCCEEDED(OpenZip(true))) {
        mode_ = ZipMode;
        return S_OK;
    }
    mode_ = TblMode;
    if (!tblIndex_.empty()) return S_FALSE;
    return OpenTbl();
}

HRESULT ImagePack::Reopen(const wchar_t* path) {
    const bool loaded = (mode_ == ZipMode && !zipIndex_.empty()) ||
                        (mode_ == TblMode && !tblIndex_.empty());
    if (path_ != (path ? path : L"") || !loaded) {
        Close();
        SetPath(path);
        return Open();
    }
    return S_OK;
}

bool ImagePack::IsEmpty() { return mode_ == ZipMode ? IsZipIndexEmpty() : tblIndex_.empty(); }

bool ImagePack::IsZipIndexEmpty() {
    if (!zipIndex_.empty()) return false;
    if (!archive_) return true;
    ZipItemInfo info;
    // A count that cannot be read counts as not empty.
    return GetItemInfo(archive_.get(), -1, &info) == ZipOk && info.index == 0;
}

void ImagePack::Close() {
    if (mode_ == ZipMode)
        archive_.reset();
    else
        tblIndex_.clear();
}

HRESULT ImagePack::ReadEntry(const wchar_t* name, BYTE** data, DWORD* size, DWORD largest) {
    if (!data || !size) return E_POINTER;
    *data = nullptr;
    *size = 0;
    if (!name || !*name) return S_FALSE;
    const std::wstring lower = LowerCase(name);
    if (mode_ == ZipMode) return ReadZipEntry(lower, data, size, largest);

    auto found = tblIndex_.find(Narrow(lower));
    if (found == tblIndex_.end() || found->second.size == 0) return S_FALSE;
    if (found->second.size > largest) return kEntryTooLarge;
    HRESULT hr = ReadTblEntry(path_.c_str(), found->second, data);
    if (hr == S_OK) *size = found->second.size;
    return hr;
}

HRESULT ImagePack::OpenZip(bool rebuild) {
    archive_.reset();
    ArchiveIdentity identity;
    if (!ReadFileIdentity(path_.c_str(), identity)) return E_FAIL;
    archive_.reset(OpenArchive(path_.c_str()));
    if (!archive_) return E_FAIL;
    ZipItemInfo archiveInfo;
    if (GetItemInfo(archive_.get(), -1, &archiveInfo) != ZipOk) {
        archive_.reset();
        return E_FAIL;
    }
    identity.itemCount = DWORD(archiveInfo.index);
    // The index is kept over a re-open only while it describes this very file.
    if (!rebuild && identity == indexedArchive_) return S_OK;

    zipIndex_.clear();
    indexedArchive_ = identity;
    const std::wstring cachePath = ZipIndexCachePath(path_);
    if (LoadZipIndexCache(cachePath, identity, zipIndex_) && CacheMatchesArchive()) return S_OK;
    BuildZipIndex(archiveInfo.index);
    WriteZipIndexCache(cachePath, identity, zipIndex_);
    return S_OK;
}

// Every cached record must name the entry its offset points to, with the same size.
bool ImagePack::CacheMatchesArchive() {
    for (const auto& [name, entry] : zipIndex_) {
        ZipItemInfo info;
        if (GetItemInfoAtOffset(archive_.get(), entry.index, entry.directoryOffset, &info) !=
                ZipOk ||
            info.uncompressedSize != entry.size || LowerCase(info.name) != name)
            return false;
    }
    return true;
}

void ImagePack::BuildZipIndex(int itemCount) {
    zipIndex_.clear();
    for (int i = 0; i < itemCount; ++i) {
        ZipItemInfo info;
        DWORD offset = 0;
        if (GetItemInfoWithOffset(archive_.get(), i, &info, &offset) != ZipOk) continue;
        zipIndex_[LowerCase(info.name)] = ZipIndexEntry{i, info.uncompressedSize, offset};
    }
}

HRESULT ImagePack::OpenTbl() { return ReadTblIndex(path_.c_str(), tblIndex_); }

HRESULT ImagePack::ReadZipEntry(const std::wstring& name, BYTE** data, DWORD* size,
                                DWORD largest) {
    if (!archive_ && FAILED(OpenZip(false))) return E_ACCESSDENIED;
    auto found = zipIndex_.find(name);
    if (found == zipIndex_.end() || found->second.size == 0) return S_FALSE;
    const ZipIndexEntry entry = found->second;
    // The size the archive states is checked before a byte is inflated: a bomb of an entry
    // would otherwise cost its whole size in memory and time.
    if (entry.size > largest) return kEntryTooLarge;
    if (!PlausibleSize(entry.size, indexedArchive_.fileSize)) return E_ACCESSDENIED;
    auto* buffer = static_cast<BYTE*>(malloc(entry.size));
    if (!buffer) return E_OUTOFMEMORY;

    DWORD code = UnzipToMemory(archive_.get(), entry.index, buffer, entry.size,
                               entry.directoryOffset);
    // Another try only from the item's start: after ZipMoreData the item holds more than
    // the index says, and going on would give the wrong bytes.
    if (code != ZipOk && code != ZipMoreData)
        code = UnzipToMemory(archive_.get(), entry.index, buffer, entry.size,
                             entry.directoryOffset);
    if (code != ZipOk) {
        archive_.reset();  // the next read opens it again
        free(buffer);
        return E_ACCESSDENIED;
    }
    *data = buffer;
    *size = entry.size;
    return S_OK;
}
