#include "tbl_pack.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "owners/raii.h"

namespace {

constexpr DWORD kTrailerLength = 30;
// An index is a few lines of text per entry; anything larger is not an image pack's.
constexpr DWORD kMaxIndexLength = 4 * 1024 * 1024;

raii::UniqueHandle OpenForReading(const wchar_t* path) {
    return raii::UniqueHandle(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool ReadAt(HANDLE file, LONGLONG offset, void* buffer, DWORD length) {
    LARGE_INTEGER to;
    to.QuadPart = offset;
    DWORD got = 0;
    return SetFilePointerEx(file, to, nullptr, FILE_BEGIN) &&
           ReadFile(file, buffer, length, &got, nullptr) && got == length;
}

// A decimal number the way "%d" reads it: leading blanks, a sign, digits. False when there
// are no digits or the number does not fit.
bool ParseNumber(const char* text, size_t length, long long& value) {
    size_t at = 0;
    while (at < length && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' ||
                           text[at] == '\n'))
        ++at;
    bool negative = false;
    if (at < length && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    if (at >= length || text[at] < '0' || text[at] > '9') return false;
    long long number = 0;
    for (; at < length && text[at] >= '0' && text[at] <= '9'; ++at) {
        number = number * 10 + (text[at] - '0');
        if (number > 0xFFFFFFFFLL) return false;
    }
    value = negative ? -number : number;
    return true;
}

// "name;offset;size": a missing part leaves 0 or an empty name.
bool ParseRecord(const char* text, size_t length, DWORD indexOffset, TblEntry& entry) {
    const char* fields[3] = {text, nullptr, nullptr};
    size_t lengths[3] = {length, 0, 0};
    int count = 1;
    for (size_t i = 0; i < length && count < 3; ++i) {
        if (text[i] != ';') continue;
        lengths[count - 1] = size_t(text + i - fields[count - 1]);
        fields[count] = text + i + 1;
        lengths[count] = size_t(text + length - fields[count]);
        ++count;
    }
    // A number that is there but cannot be read spoils the record; reading it as 0 would
    // hand out the wrong bytes.
    long long offset = 0, size = 0;
    if (fields[1] && !ParseNumber(fields[1], lengths[1], offset)) return false;
    if (fields[2] && !ParseNumber(fields[2], lengths[2], size)) return false;
    // The data of an entry lies before the index.
    if (offset < 0 || size < 0 || offset + size > indexOffset) return false;
    entry.name.assign(fields[0], lengths[0]);
    entry.offset = DWORD(offset);
    entry.size = DWORD(size);
    return true;
}

}  // namespace

HRESULT ReadTblIndex(const wchar_t* path, TblIndex& index) {
    index.clear();
    raii::UniqueHandle file = OpenForReading(path);
    LARGE_INTEGER fileSize{};
    if (!file || !GetFileSizeEx(file.get(), &fileSize) || fileSize.QuadPart <= kTrailerLength ||
        fileSize.QuadPart > MAXLONG)
        return E_FAIL;

    char trailer[kTrailerLength + 1];
    if (!ReadAt(file.get(), fileSize.QuadPart - kTrailerLength, trailer, kTrailerLength))
        return E_FAIL;
    for (char& c : trailer)
        if (c == '\0') c = ' ';
    trailer[kTrailerLength] = '\0';
    const char* tag = strstr(trailer, "tbl;");
    long long indexOffset = 0;
    if (!tag || !ParseNumber(tag + 4, strlen(tag + 4), indexOffset) || indexOffset < 0 ||
        indexOffset >= fileSize.QuadPart)
        return E_FAIL;

    const LONGLONG indexLength = fileSize.QuadPart - indexOffset;
    if (indexLength > kMaxIndexLength) return E_FAIL;
    std::unique_ptr<char[]> text(new (std::nothrow) char[size_t(indexLength) + 1]);
    if (!text) return E_OUTOFMEMORY;
    if (!ReadAt(file.get(), indexOffset, text.get(), DWORD(indexLength))) return E_FAIL;
    text[size_t(indexLength)] = '\0';

    // The index text ends at its first NUL.
    const size_t textLength = strlen(text.get());
    size_t start = 0;
    while (start <= textLength) {
        const char* bar = static_cast<const char*>(
            memchr(text.get() + start, '|', textLength - start));
        const size_t end = bar ? size_t(bar - text.get()) : textLength;
        TblEntry entry;
        if (end > start && ParseRecord(text.get() + start, end - start, DWORD(indexOffset), entry))
            index[entry.name] = entry;
        start = end + 1;
    }
    return S_OK;
}

HRESULT ReadTblEntry(const wchar_t* path, const TblEntry& entry, BYTE** data) {
    *data = nullptr;
    raii::UniqueHandle file = OpenForReading(path);
    LARGE_INTEGER fileSize{};
    if (!file || !GetFileSizeEx(file.get(), &fileSize)) return E_FAIL;
    // The file may have changed since its index was read.
    if (LONGLONG(entry.offset) + entry.size > fileSize.QuadPart) return E_FAIL;
    auto* buffer = static_cast<BYTE*>(malloc(entry.size));
    if (!buffer) return E_OUTOFMEMORY;
    if (!ReadAt(file.get(), entry.offset, buffer, entry.size)) {
        free(buffer);
        return E_FAIL;
    }
    *data = buffer;
    return S_OK;
}
