/*
 * Saves and loads a ZIP pack's item index as a binary file, tied to the archive's size, last-write
 * time and item count. ReadFileIdentity supplies the size and time, and ZipIndexCachePath derives
 * where the file lives. LoadZipIndexCache reads the whole file into memory and walks it with
 * Reader, rejecting it on any mismatch. WriteZipIndexCache lays out the same fields with Put in a
 * buffer and publishes them through a temporary file. A loaded index is handed out only after
 * every record and the file's end have been checked.
 */
#include "zip_index_cache.h"

#include <cstring>
#include <vector>

#include "owners/raii.h"
#include "zip_reader.h"

namespace {

// Compared byte for byte with the first four bytes of a cache; any other start rejects the file.
const char kTag[4] = {'z', 'd', 'x', '1'};
// Tag, archive size, last-write time, item count and record count: 28 bytes. Each record has four
// 32-bit fields (name length, item index, size, directory offset): 16 bytes plus its name.
constexpr size_t kHeaderLength = 4 + 8 + 8 + 4 + 4;
constexpr size_t kRecordFixedLength = 4 + 4 + 4 + 4;
// The longest name an item can have, terminator excluded, in bytes.
constexpr DWORD kMaxNameBytes = (kZipNameLength - 1) * sizeof(wchar_t);

// A cursor over a byte buffer that it does not own, so the vector must outlive it. Take either
// copies all `length` bytes and advances, or copies nothing and fails.
class Reader {
public:
    Reader(const std::vector<BYTE>& bytes) : bytes_(bytes) {}
    bool Take(void* out, size_t length) {
        // at_ never passes the buffer's size, so the subtraction cannot wrap.
        if (length > bytes_.size() - at_) return false;
        memcpy(out, bytes_.data() + at_, length);
        at_ += length;
        return true;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    const std::vector<BYTE>& bytes_;
    size_t at_ = 0;
};

void Put(std::vector<BYTE>& out, const void* data, size_t length) {
    const auto* p = static_cast<const BYTE*>(data);
    out.insert(out.end(), p, p + length);
}

}  // namespace

bool ReadFileIdentity(const wchar_t* path, ArchiveIdentity& identity) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &data)) return false;
    identity.fileSize = (ULONGLONG(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    identity.lastWrite =
        (ULONGLONG(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    return true;
}

std::wstring ZipIndexCachePath(const std::wstring& packPath) {
    // Only a dot in the file name counts; one in a folder name must not move the cache.
    const size_t nameStart = packPath.find_last_of(L"\\/");
    // Example: "std.tgl" has no separator and a dot at 3, giving "std.zdx"; "C:\a.b\pack" has its
    // dot at 4 before the separator at 6, giving an empty path.
    const size_t dot = packPath.rfind(L'.');
    if (dot == std::wstring::npos || (nameStart != std::wstring::npos && dot < nameStart))
        return std::wstring();
    return packPath.substr(0, dot) + L".zdx";
}

bool LoadZipIndexCache(const std::wstring& cachePath, const ArchiveIdentity& identity,
                       ZipIndex& index) {
    index.clear();
    if (cachePath.empty()) return false;
    raii::UniqueHandle file(CreateFileW(cachePath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.get(), &size)) return false;
    // Nothing larger can describe this archive's items.
    const ULONGLONG limit =
        kHeaderLength + ULONGLONG(identity.itemCount) * (kRecordFixedLength + kMaxNameBytes);
    // The limit is the header plus the largest record for each item. Example: 10 items give 28 +
    // 10 × (16 + 518) = 5368 bytes; 0 items allow the header alone.
    if (ULONGLONG(size.QuadPart) < kHeaderLength || ULONGLONG(size.QuadPart) > limit)
        return false;
    std::vector<BYTE> bytes(size_t(size.QuadPart));
    DWORD got = 0;
    if (!ReadFile(file.get(), bytes.data(), DWORD(bytes.size()), &got, nullptr) ||
        got != bytes.size())
        return false;

    Reader reader(bytes);
    char tag[4];
    ArchiveIdentity stored;
    DWORD records = 0;
    // Fields are read in the order WriteZipIndexCache puts them. More records than items cannot be
    // a valid cache.
    if (!reader.Take(tag, 4) || memcmp(tag, kTag, 4) != 0 ||
        !reader.Take(&stored.fileSize, 8) || !reader.Take(&stored.lastWrite, 8) ||
        !reader.Take(&stored.itemCount, 4) || !reader.Take(&records, 4) || stored != identity ||
        records > identity.itemCount)
        return false;

    ZipIndex loaded;
    for (DWORD i = 0; i < records; ++i) {
        DWORD nameBytes = 0;
        // An odd byte count cannot hold whole UTF-16 units.
        if (!reader.Take(&nameBytes, 4) || nameBytes > kMaxNameBytes || nameBytes % 2 != 0)
            return false;
        std::wstring name(nameBytes / 2, L'\0');
        ZipIndexEntry entry{};
        DWORD itemIndex = 0;
        // A name with an embedded NUL, or an item index beyond the archive, spoils the whole file.
        if (!reader.Take(&name[0], nameBytes) || !reader.Take(&itemIndex, 4) ||
            !reader.Take(&entry.size, 4) || !reader.Take(&entry.directoryOffset, 4) ||
            itemIndex >= identity.itemCount || name.find(L'\0') != std::wstring::npos)
            return false;
        entry.index = int(itemIndex);
        // A repeated name keeps the later record.
        loaded[name] = entry;
    }
    if (!reader.AtEnd()) return false;
    // Filling a local map first leaves `index` empty on every failure above.
    index.swap(loaded);
    return true;
}

void WriteZipIndexCache(const std::wstring& cachePath, const ArchiveIdentity& identity,
                        const ZipIndex& index) {
    if (cachePath.empty()) return;
    std::vector<BYTE> bytes;
    const DWORD records = DWORD(index.size());
    Put(bytes, kTag, 4);
    Put(bytes, &identity.fileSize, 8);
    Put(bytes, &identity.lastWrite, 8);
    Put(bytes, &identity.itemCount, 4);
    Put(bytes, &records, 4);
    // Records follow the map's iteration order; loading does not depend on it.
    for (const auto& [name, entry] : index) {
        const DWORD nameBytes = DWORD(name.size() * sizeof(wchar_t));
        const DWORD itemIndex = DWORD(entry.index);
        Put(bytes, &nameBytes, 4);
        Put(bytes, name.data(), nameBytes);
        Put(bytes, &itemIndex, 4);
        Put(bytes, &entry.size, 4);
        Put(bytes, &entry.directoryOffset, 4);
    }

    // A temporary file beside the cache, of a name no other writer uses, renamed over the
    // cache once complete.
    static LONG serial = 0;
    // The process id and a per-process counter keep names apart across processes and threads.
    // CREATE_NEW fails instead of overwriting a file that already has the name.
    const std::wstring tempPath = cachePath + L"." + std::to_wstring(GetCurrentProcessId()) +
                                  L"-" + std::to_wstring(InterlockedIncrement(&serial)) + L".tmp";
    bool written = false;
    {
        raii::UniqueHandle temp(CreateFileW(tempPath.c_str(), GENERIC_WRITE, 0, nullptr,
                                            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!temp) return;
        DWORD put = 0;
        written = WriteFile(temp.get(), bytes.data(), DWORD(bytes.size()), &put, nullptr) &&
                  put == bytes.size();
    }
    // The temporary handle is closed when its block ends, before the rename. On a failed write or
    // rename the temporary file is deleted and any old cache stays as it was.
    if (!written || !MoveFileExW(tempPath.c_str(), cachePath.c_str(), MOVEFILE_REPLACE_EXISTING))
        DeleteFileW(tempPath.c_str());
}
