#include "zip_reader.h"

#include <atomic>
#include <climits>
#include <cstring>
#include <cwchar>
#include <new>
#include <vector>

#include <unzip.h>

#include "zip_item_fields.h"
#include "zip_stream.h"

// One open archive. minizip keeps a single "current item"; the fields below track where it
// stands so that walking forward is cheap and walking past a damaged entry is not retried.
struct ZipArchive {
    unzFile unzip = nullptr;
    int itemCount = 0;
    int openItem = -1;        // item whose data is open for reading
    int position = -1;        // item minizip stands on; -1 when unknown
    int walkEnd = INT_MAX;    // first item that stepping forward could not reach
    int cachedIndex = -1;
    ZipItemInfo cached{};

    ~ZipArchive() {
        if (openItem >= 0) unzCloseCurrentFile(unzip);
        if (unzip) unzClose(unzip);
    }
};

namespace {

// Several archives may be read on several threads; the last result is one value for all.
std::atomic<DWORD> gLastZipResult{ZipOk};

DWORD Finish(DWORD code) {
    gLastZipResult = code;
    return code;
}

void CloseItemData(ZipArchive& archive) {
    if (archive.openItem >= 0) {
        unzCloseCurrentFile(archive.unzip);
        archive.openItem = -1;
    }
}

// Puts minizip on item `index` by walking from the first item or from where it stands.
DWORD WalkTo(ZipArchive& archive, int index) {
    if (index >= archive.walkEnd) return ZipCorrupt;
    if (archive.position < 0 || index < archive.position) {
        if (unzGoToFirstFile(archive.unzip) != UNZ_OK) {
            archive.position = -1;
            archive.walkEnd = 0;
            return ZipCorrupt;
        }
        archive.position = 0;
    }
    while (archive.position < index) {
        if (unzGoToNextFile(archive.unzip) != UNZ_OK) {
            // The central directory cannot change while the file is open: remember where
            // it broke so that later calls fail at once instead of walking again.
            archive.walkEnd = archive.position + 1;
            archive.position = -1;
            return ZipCorrupt;
        }
        ++archive.position;
    }
    return ZipOk;
}

// Puts minizip on the entry at a central-directory offset, taken as item `index`.
DWORD JumpTo(ZipArchive& archive, int index, ZPOS64_T directoryOffset) {
    unz64_file_pos pos{directoryOffset, ZPOS64_T(index)};
    // The entry there may not be item `index`; walking must start afresh afterwards.
    archive.position = -1;
    return unzGoToFilePos64(archive.unzip, &pos) == UNZ_OK ? ZipOk : ZipCorrupt;
}

// Reads the information of the item minizip stands on, local header included.
DWORD ReadCurrentInfo(ZipArchive& archive, int index, ZipItemInfo& info) {
    unz_file_info64 item{};
    char rawName[kZipNameLength + 1];
    if (unzGetCurrentFileInfo64(archive.unzip, &item, rawName, kZipNameLength, nullptr, 0,
                                nullptr, 0) != UNZ_OK)
        return ZipCorrupt;
    // minizip leaves the name unterminated when it fills the buffer.
    rawName[item.size_filename < kZipNameLength ? item.size_filename : kZipNameLength] = '\0';
    if (item.compressed_size > MAXDWORD || item.uncompressed_size > MAXDWORD) return ZipCorrupt;

    // A raw open checks the local header against the directory entry and finds its extra
    // field, which may carry better times.
    if (unzOpenCurrentFile2(archive.unzip, nullptr, nullptr, 1) != UNZ_OK) return ZipCorrupt;
    std::vector<BYTE> extra;
    int extraLength = unzGetLocalExtrafield(archive.unzip, nullptr, 0);
    DWORD code = ZipOk;
    if (extraLength < 0) {
        code = ZipReadFailed;
    } else if (extraLength > 0) {
        extra.resize(size_t(extraLength));
        if (unzGetLocalExtrafield(archive.unzip, extra.data(), unsigned(extraLength)) !=
            extraLength)
            code = ZipReadFailed;
    }
    unzCloseCurrentFile(archive.unzip);
    if (code != ZipOk) return code;

    ZipItemInfo out{};
    out.index = index;
    wchar_t wide[kZipNameLength * 2];
    int chars = MultiByteToWideChar(CP_UTF8, 0, rawName, -1, wide, int(ARRAYSIZE(wide)));
    if (chars <= 0) wide[0] = L'\0';
    wcsncpy(out.name, wide, kZipNameLength - 1);
    out.name[kZipNameLength - 1] = L'\0';
    CleanItemName(out.name);
    out.attributes = ItemAttributes(item.version, item.external_fa);
    out.modificationTime = DosDateTimeToUtc(item.dosDate);
    out.accessTime = out.creationTime = out.modificationTime;
    if (extra.size() > 4)
        ApplyExtendedTimes(extra.data(), extra.size(), &out.modificationTime, &out.accessTime,
                           &out.creationTime);
    out.compressedSize = DWORD(item.compressed_size);
    out.uncompressedSize = DWORD(item.uncompressed_size);
    info = out;
    return ZipOk;
}

}  // namespace

ZipArchive* OpenArchive(const wchar_t* path) {
    if (!path) return Finish(ZipOpenFailed), nullptr;
    auto* archive = new (std::nothrow) ZipArchive;
    if (!archive) return Finish(ZipNoMemory), nullptr;
    zlib_filefunc64_def functions;
    FillZipStreamFunctions(&functions);
    archive->unzip = unzOpen2_64(path, &functions);
    unz_global_info64 global{};
    if (!archive->unzip || unzGetGlobalInfo64(archive->unzip, &global) != UNZ_OK ||
        global.number_entry > ZPOS64_T(INT_MAX)) {
        delete archive;
        return Finish(ZipOpenFailed), nullptr;
    }
    archive->itemCount = int(global.number_entry);
    Finish(ZipOk);
    return archive;
}

DWORD GetItemInfo(ZipArchive* archive, int index, ZipItemInfo* info) {
    if (!archive || !info || index < -1 || index >= archive->itemCount)
        return Finish(ZipBadArguments);
    CloseItemData(*archive);
    if (index == -1) {
        ZipItemInfo out{};
        out.index = archive->itemCount;
        *info = out;
        return Finish(ZipOk);
    }
    if (index == archive->cachedIndex) {
        *info = archive->cached;
        return Finish(ZipOk);
    }
    DWORD code = WalkTo(*archive, index);
    if (code == ZipOk) code = ReadCurrentInfo(*archive, index, *info);
    if (code == ZipOk) {
        archive->cached = *info;
        archive->cachedIndex = index;
    }
    return Finish(code);
}

DWORD GetItemInfoWithOffset(ZipArchive* archive, int index, ZipItemInfo* info,
                            DWORD* directoryOffset) {
    if (!directoryOffset || index < 0) return Finish(ZipBadArguments);
    DWORD code = GetItemInfo(archive, index, info);
    if (code != ZipOk) return code;
    // A cached answer may leave minizip elsewhere.
    code = WalkTo(*archive, index);
    if (code != ZipOk) return Finish(code);
    ZPOS64_T offset = unzGetOffset64(archive->unzip);
    if (offset > MAXDWORD) return Finish(ZipCorrupt);
    *directoryOffset = DWORD(offset);
    return Finish(ZipOk);
}

DWORD GetItemInfoAtOffset(ZipArchive* archive, int index, DWORD directoryOffset,
                          ZipItemInfo* info) {
    if (!archive || !info || index < 0 || index >= archive->itemCount)
        return Finish(ZipBadArguments);
    CloseItemData(*archive);
    DWORD code = JumpTo(*archive, index, directoryOffset);
    if (code == ZipOk) code = ReadCurrentInfo(*archive, index, *info);
    return Finish(code);
}

DWORD UnzipToMemory(ZipArchive* archive, int index, void* buffer, DWORD length,
                    LONGLONG directoryOffset) {
    if (!archive || index < 0 || index >= archive->itemCount || (!buffer && length > 0))
        return Finish(ZipBadArguments);
    if (index != archive->openItem) {
        CloseItemData(*archive);
        DWORD code = directoryOffset >= 0 ? JumpTo(*archive, index, ZPOS64_T(directoryOffset))
                                          : WalkTo(*archive, index);
        if (code != ZipOk) return Finish(code);
        unz_file_info64 item{};
        if (unzGetCurrentFileInfo64(archive->unzip, &item, nullptr, 0, nullptr, 0, nullptr, 0) !=
            UNZ_OK)
            return Finish(ZipCorrupt);
        // No password is ever given, so an encrypted item cannot be read.
        if (item.flag & 1) return Finish(ZipPassword);
        // Only stored and deflated data can be inflated here; minizip would hand out other
        // methods' data raw.
        if (item.compression_method != 0 && item.compression_method != Z_DEFLATED)
            return Finish(ZipFlateError);
        if (unzOpenCurrentFile(archive->unzip) != UNZ_OK) return Finish(ZipCorrupt);
        archive->openItem = index;
    }

    auto* out = static_cast<BYTE*>(buffer);
    DWORD total = 0;
    int failure = 0;
    while (total < length) {
        unsigned chunk = length - total < (1u << 30) ? unsigned(length - total) : (1u << 30);
        int got = unzReadCurrentFile(archive->unzip, out + total, chunk);
        if (got < 0) {
            failure = got;
            break;
        }
        if (got == 0) break;
        total += DWORD(got);
    }
    if (failure == 0 && unzeof(archive->unzip) == 1) {
        // The whole item is out; closing compares its CRC.
        archive->openItem = -1;
        return Finish(unzCloseCurrentFile(archive->unzip) == UNZ_OK ? ZipOk : ZipCorrupt);
    }
    if (failure == 0 && total > 0 && total == length) return Finish(ZipMoreData);
    CloseItemData(*archive);
    return Finish(ZipFlateError);
}

DWORD CloseArchive(ZipArchive* archive) {
    if (!archive) return Finish(ZipBadArguments);
    delete archive;
    return Finish(ZipOk);
}

int ZipResultText(DWORD code, wchar_t* buffer, int bufferLength) {
    if (code == 1) code = gLastZipResult;
    const wchar_t* text;
    switch (code) {
    case ZipOk: text = L"Success"; break;
    case ZipDuplicateFailed: text = L"Culdn't duplicate handle"; break;
    case ZipOpenFailed: text = L"Couldn't create/open file"; break;
    case ZipNoMemory: text = L"Failed to allocate memory"; break;
    case ZipWriteFailed: text = L"Error writing to file"; break;
    case ZipNotFound: text = L"File not found in the zipfile"; break;
    case ZipMoreData: text = L"Still more data to unzip"; break;
    case ZipCorrupt: text = L"Zipfile is corrupt or not a zipfile"; break;
    case ZipReadFailed: text = L"Error reading file"; break;
    case ZipPassword: text = L"Correct password required"; break;
    case ZipBadArguments: text = L"Caller: faulty arguments"; break;
    case ZipNotMemoryArchive: text = L"Caller: can only get memory of a memory zipfile"; break;
    case ZipMemoryTooSmall:
        text = L"Caller: not enough space allocated for memory zipfile";
        break;
    case ZipPreviousError: text = L"Caller: there was a previous error"; break;
    case ZipAlreadyEnded: text = L"Caller: additions to the zip have already been ended"; break;
    case ZipSizeWrong: text = L"Zip-bug: the anticipated size turned out wrong"; break;
    case ZipPartlyUnzipped: text = L"Caller: the file had already been partially unzipped"; break;
    case ZipMixedModes: text = L"Caller: mixing creation and opening of zip"; break;
    case ZipNotInitialised: text = L"Zip-bug: internal initialisation not completed"; break;
    case ZipUnseekable: text = L"Zip-bug: trying to seek the unseekable"; break;
    case ZipNoChange: text = L"Zip-bug: tried to change mind, but not allowed"; break;
    case ZipFlateError: text = L"Zip-bug: an internal error during flation"; break;
    default: text = L"unknown zip result code"; break;
    }
    const int length = int(wcslen(text));
    if (buffer && bufferLength > 0) {
        const int copied = length < bufferLength - 1 ? length : bufferLength - 1;
        wmemcpy(buffer, text, size_t(copied));
        buffer[copied] = L'\0';
    }
    return length;
}
