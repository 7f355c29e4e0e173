#pragma once
// Archives and packs made at test time: ZIP archives written with minizip's own zip
// writer, "tbl;" packs laid out byte by byte, and a scratch folder to hold them.
#include <windows.h>

#include <string>
#include <vector>

using Bytes = std::vector<BYTE>;

Bytes BytesOf(const std::string& text);

// A folder under the prefix's temp folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::wstring Path(const std::wstring& name) const { return path_ + L"\\" + name; }
    const std::wstring& path() const { return path_; }
    // Names of the files in the folder, sorted.
    std::vector<std::wstring> Files() const;

private:
    std::wstring path_;
};

Bytes ReadBytes(const std::wstring& path);
void WriteBytes(const std::wstring& path, const Bytes& bytes);
bool FileExists(const std::wstring& path);

struct ZipItem {
    std::string name;
    Bytes data;
    bool deflate = false;
    Bytes localExtra;              // local extra field, e.g. a "UT" block
    WORD versionMadeBy = 0;        // host in the high byte; 0 is DOS
    DWORD externalAttributes = 0;
    DWORD dosDateTime = 0x52A36C20; // 2021-05-03 13:33:00
    const char* password = nullptr;
};

// Writes the items with minizip's zip writer.
void WriteZip(const std::wstring& path, const std::vector<ZipItem>& items);

// A tbl pack of the entries (name, data) followed by its index and a "tbl;" trailer padded
// with NUL bytes; `indexRecords` replaces the index text when not empty.
struct TblFile {
    Bytes bytes;
    DWORD indexOffset;
};
TblFile MakeTblPack(const std::vector<std::pair<std::string, Bytes>>& entries,
                    const std::string& indexRecords = std::string(), int padding = 0);

// How a BMP file is laid out: its depth (32 with alpha, 24, or 8 with a colour table of one
// entry), its info header's size (40, or 52 to 124 for the later headers) and, for 32 bits,
// whether its pixels are described by masks (BI_BITFIELDS: after a 40-byte header, else inside
// the header; the alpha mask only from a 56-byte header on).
struct BmpLayout {
    int bits = 32;
    DWORD headerSize = 40;
    bool bitFields = false;
    DWORD red = 0x00FF0000, green = 0x0000FF00, blue = 0x000000FF, alpha = 0xFF000000;
};
// A bottom-up BMP file of `width` x `height` pixels of the one colour `argb`.
Bytes SolidBmp(int width, int height, DWORD argb, const BmpLayout& layout = BmpLayout());

// A "UT" extra block: flags then the given seconds since 1970; `declared` overrides the
// block's size field when not negative.
Bytes UtBlock(BYTE flags, const std::vector<LONG>& times, int declared = -1);
// Any extra block with `size` bytes of data.
Bytes ExtraBlock(WORD id, WORD size, BYTE fill = 0);

// Offsets of every field of the archive's headers that holds a size, an offset, a count or
// a length: where a hostile archive would lie.
std::vector<size_t> ZipFieldOffsets(const Bytes& zip);
// Offsets of the compression method fields: each local header's, then each central entry's.
std::vector<size_t> MethodFieldOffsets(const Bytes& zip);
