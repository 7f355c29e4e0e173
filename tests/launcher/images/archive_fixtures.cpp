/*
 * Builds the files the image and archive tests read. ScratchFolder makes a fresh temp folder per
 * instance and deletes its plain files and the folder when destroyed. ReadBytes and WriteBytes
 * move raw bytes. WriteZip drives minizip one entry at a time, and MakeTblPack lays out data, a
 * text index and a trailer pointing at it. SolidBmp writes one-colour BMPs in several header
 * layouts, UtBlock and ExtraBlock build zip extra-field blocks, and the two scans list where
 * header and method fields sit in a finished zip.
 */
#include "archive_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <zip.h>

#include "owners/raii.h"

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

ScratchFolder::ScratchFolder() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    static int serial = 0;
    // The process id and a running count keep folders apart within one run and across test
    // processes run side by side.
    path_ = std::wstring(temp) + L"packs" + std::to_wstring(GetCurrentProcessId()) + L"_" +
            std::to_wstring(++serial);
    CreateDirectoryW(path_.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() {
    // Only plain files are removed, and RemoveDirectoryW fails while anything else remains in the
    // folder.
    for (const std::wstring& name : Files()) DeleteFileW(Path(name).c_str());
    RemoveDirectoryW(path_.c_str());
}

std::vector<std::wstring> ScratchFolder::Files() const {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    raii::UniqueFind find(FindFirstFileW((path_ + L"\\*").c_str(), &found));
    if (!find) return names;
    do {
        // The "." and ".." entries are directories and are skipped; bare names come back, not
        // paths.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
    } while (FindNextFileW(find.get(), &found));
    // Sorted because FindFirstFile gives no defined order.
    std::sort(names.begin(), names.end());
    return names;
}

Bytes ReadBytes(const std::wstring& path) {
    raii::UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, 0, nullptr));
    Bytes bytes;
    // An unopenable file gives an empty result.
    if (!file) return bytes;
    bytes.resize(GetFileSize(file.get(), nullptr));
    DWORD got = 0;
    if (!bytes.empty()) ReadFile(file.get(), bytes.data(), DWORD(bytes.size()), &got, nullptr);
    // Trimmed to what ReadFile actually delivered, so a short read gives a shorter vector.
    bytes.resize(got);
    return bytes;
}

void WriteBytes(const std::wstring& path, const Bytes& bytes) {
    // CREATE_ALWAYS truncates any existing file.
    raii::UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        0, nullptr));
    ASSERT_TRUE(file) << "cannot write the fixture";
    DWORD put = 0;
    if (!bytes.empty()) WriteFile(file.get(), bytes.data(), DWORD(bytes.size()), &put, nullptr);
    // An empty vector writes nothing, leaving `put` at 0, which matches its size.
    ASSERT_EQ(put, bytes.size());
}

bool FileExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void WriteZip(const std::wstring& path, const std::vector<ZipItem>& items) {
    // minizip's writer takes an 8-bit path; the scratch folder's path is plain ASCII.
    std::string narrow(path.begin(), path.end());
    // APPEND_STATUS_CREATE starts a new archive at the path.
    zipFile zip = zipOpen64(narrow.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const ZipItem& item : items) {
        zip_fileinfo info{};
        info.dosDate = item.dosDateTime;
        info.external_fa = item.externalAttributes;
        // Method 0 stores the data uncompressed.
        const int method = item.deflate ? Z_DEFLATED : 0;
        // The CRC is needed before any data goes in because minizip's traditional encryption
        // header is built from it when a password is set.
        const uLong crc = crc32(0, item.data.data(), uInt(item.data.size()));
        // -MAX_WBITS selects raw deflate without a zlib header, as zip entries carry it. The
        // optional local extra field is passed on as given, and so is versionMadeBy.
        ASSERT_EQ(zipOpenNewFileInZip4_64(
                      zip, item.name.c_str(), &info,
                      item.localExtra.empty() ? nullptr : item.localExtra.data(),
                      uInt(item.localExtra.size()), nullptr, 0, nullptr, method,
                      Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY,
                      item.password, item.password ? crc : 0, item.versionMadeBy, 0, 0),
                  ZIP_OK);
        // Empty data skips the write, but the entry is still opened and closed, so it is listed.
        if (!item.data.empty()) {
            ASSERT_EQ(zipWriteInFileInZip(zip, item.data.data(), unsigned(item.data.size())),
                      ZIP_OK);
        }
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

TblFile MakeTblPack(const std::vector<std::pair<std::string, Bytes>>& entries,
                    const std::string& indexRecords, int padding) {
    TblFile pack;
    std::string index;
    // Entries are laid end to end from offset 0 and indexed as "name;offset;size" joined by "|": a
    // 3-byte "a" then a 5-byte "b" give "a;0;3|b;3;5".
    for (const auto& [name, data] : entries) {
        if (!index.empty()) index += "|";
        index += name + ";" + std::to_string(pack.bytes.size()) + ";" +
                 std::to_string(data.size());
        pack.bytes.insert(pack.bytes.end(), data.begin(), data.end());
    }
    // Padding adds `padding` bytes of 0xEE between the data and the index.
    pack.bytes.resize(pack.bytes.size() + size_t(padding), 0xEE);
    // A non-empty `indexRecords` replaces the generated index text as given, while the data stays
    // in place.
    if (!indexRecords.empty()) index = indexRecords;
    pack.indexOffset = DWORD(pack.bytes.size());
    pack.bytes.insert(pack.bytes.end(), index.begin(), index.end());
    // The trailer: NUL padding, then "tbl;" and the offset, then more NULs, within the
    // last 30 bytes.
    std::string tag = "tbl;" + std::to_string(pack.indexOffset);
    Bytes trailer(30, 0);
    // The tag starts after four NULs: for an offset of 8 the trailer is four NULs, "tbl;8" and 21
    // NULs.
    std::copy(tag.begin(), tag.end(), trailer.begin() + 4);
    pack.bytes.insert(pack.bytes.end(), trailer.begin(), trailer.end());
    return pack;
}

namespace {

void Put(Bytes& b, size_t at, DWORD value, int width) {
    // Stores the low `width` bytes of `value` little-endian; callers size the buffer first.
    for (int i = 0; i < width; ++i) b[at + i] = BYTE(value >> (8 * i));
}

// An 8-bit channel placed where `mask` keeps it, scaled to the mask's width.
DWORD IntoMask(DWORD mask, BYTE value) {
    // A zero mask returns here, before the shift loop, which would never stop on it.
    if (!mask) return 0;
    int shift = 0, width = 0;
    while (!(mask >> shift & 1)) ++shift;
    while (shift + width < 32 && (mask >> (shift + width) & 1)) ++width;
    const DWORD top = width >= 32 ? 0xFFFFFFFF : (1u << width) - 1;
    // Scales 0 to 255 onto 0 to 2^width − 1. Mask 0x7C00 gives shift 10 and width 5, so 255 maps
    // to 31 << 10 = 0x7C00, and 128 maps to 128 × 31 / 255 = 15 (integer division), giving 0x3C00.
    return DWORD(static_cast<unsigned long long>(value) * top / 255) << shift;
}

}  // namespace

Bytes SolidBmp(int width, int height, DWORD argb, const BmpLayout& layout) {
    // A 40-byte header with bit fields gets a separate 12-byte mask table, and 8 bits gets a
    // one-entry colour table. The pixels start after the 14-byte file header, the info header and
    // that table.
    const bool masksAfterHeader = layout.bitFields && layout.headerSize == 40;
    const size_t table = layout.bits == 8 ? 4 : masksAfterHeader ? 12 : 0;
    const size_t offset = 14 + layout.headerSize + table;
    // Rows are padded to 4 bytes: width 3 at 24 bits gives ((72 + 31) / 32) × 4 = 12.
    const size_t stride = ((size_t(width) * layout.bits + 31) / 32) * 4;
    Bytes b(offset + stride * size_t(height), 0);
    b[0] = 'B';
    b[1] = 'M';
    Put(b, 2, DWORD(b.size()), 4);
    Put(b, 10, DWORD(offset), 4);
    Put(b, 14, layout.headerSize, 4);
    Put(b, 18, DWORD(width), 4);
    // A positive height makes the BMP bottom-up, which does not matter for one colour.
    Put(b, 22, DWORD(height), 4);
    Put(b, 26, 1, 2);
    Put(b, 28, DWORD(layout.bits), 2);
    Put(b, 30, layout.bitFields ? BI_BITFIELDS : BI_RGB, 4);
    // Offset 46 is the used-colour count, set to 1 so that the table has a single entry.
    if (layout.bits == 8) Put(b, 46, 1, 4);
    const BYTE a = BYTE(argb >> 24), r = BYTE(argb >> 16), g = BYTE(argb >> 8), bl = BYTE(argb);
    if (layout.bitFields) {
        // The masks always start right after the 40-byte core header. With a 40-byte header they
        // form the separate table; larger headers hold them as their own fields. Alpha is written
        // only when the header reaches 56 bytes.
        const size_t masks = 14 + 40;
        Put(b, masks, layout.red, 4);
        Put(b, masks + 4, layout.green, 4);
        Put(b, masks + 8, layout.blue, 4);
        if (layout.headerSize >= 56) Put(b, masks + 12, layout.alpha, 4);
    }
    // The single palette entry is the colour's low three bytes, stored blue first, as a palette
    // entry is laid out.
    if (layout.bits == 8) Put(b, 14 + layout.headerSize, argb & 0xFFFFFF, 4);
    DWORD pixel = argb;
    if (layout.bitFields)
        pixel = IntoMask(layout.red, r) | IntoMask(layout.green, g) | IntoMask(layout.blue, bl) |
                (layout.headerSize >= 56 ? IntoMask(layout.alpha, a) : 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t at = offset + size_t(y) * stride;
            // 32-bit pixels take the mask-packed value with bit fields, otherwise the raw argb;
            // 24-bit pixels take the colour without alpha.
            if (layout.bits == 32) Put(b, at + size_t(x) * 4, pixel, 4);
            else if (layout.bits == 24) Put(b, at + size_t(x) * 3, argb & 0xFFFFFF, 3);
            // 8 bits: every pixel is entry 0 of the table.
        }
    return b;
}

Bytes UtBlock(BYTE flags, const std::vector<LONG>& times, int declared) {
    // Id bytes 0x55 0x54, two size bytes filled in below, then the flags byte; each time follows
    // as 4 little-endian bytes.
    Bytes block = {0x55, 0x54, 0, 0, flags};
    for (LONG t : times)
        for (int i = 0; i < 4; ++i) block.push_back(BYTE(DWORD(t) >> (8 * i)));
    // By default the size counts the bytes after the 4-byte block header, so flags plus two times
    // give 9. A non-negative `declared` overrides this, letting the block claim a size other than
    // what it holds.
    const WORD size = declared >= 0 ? WORD(declared) : WORD(block.size() - 4);
    block[2] = BYTE(size);
    block[3] = BYTE(size >> 8);
    return block;
}

Bytes ExtraBlock(WORD id, WORD size, BYTE fill) {
    // Id and size are little-endian and are followed by exactly `size` copies of `fill`, so the
    // declared size always matches.
    Bytes block = {BYTE(id), BYTE(id >> 8), BYTE(size), BYTE(size >> 8)};
    block.resize(block.size() + size, fill);
    return block;
}

std::vector<size_t> ZipFieldOffsets(const Bytes& zip) {
    // Per header signature: the offsets of its size, offset, count and length fields.
    static const struct {
        DWORD signature;
        std::vector<size_t> fields;
    } kHeaders[] = {
        {0x04034b50, {18, 22, 26, 28}},                   // local: sizes, name and extra length
        {0x02014b50, {4, 20, 24, 28, 30, 32, 38, 42}},    // central: made by, sizes, lengths,
                                                          // attributes, local header offset
        {0x06054b50, {8, 10, 12, 16, 20}},                // end: counts, size, offset, comment
    };
    std::vector<size_t> offsets;
    // Every byte position is tried, not only header starts, so a signature that happens to occur
    // inside entry data also yields offsets.
    for (size_t at = 0; at + 4 <= zip.size(); ++at) {
        DWORD value;
        memcpy(&value, zip.data() + at, 4);
        for (const auto& header : kHeaders) {
            if (value != header.signature) continue;
            for (size_t field : header.fields)
                if (at + field + 2 <= zip.size()) offsets.push_back(at + field);
        }
    }
    return offsets;
}

std::vector<size_t> MethodFieldOffsets(const Bytes& zip) {
    std::vector<size_t> local, central;
    // The method field sits 8 bytes into a local header and 10 into a central one; the 12-byte
    // window keeps both method bytes inside the buffer.
    for (size_t at = 0; at + 12 <= zip.size(); ++at) {
        DWORD value;
        memcpy(&value, zip.data() + at, 4);
        if (value == 0x04034b50) local.push_back(at + 8);
        if (value == 0x02014b50) central.push_back(at + 10);
    }
    // All local offsets come before all central ones.
    local.insert(local.end(), central.begin(), central.end());
    return local;
}
