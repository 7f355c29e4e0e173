/*
 * Every write goes through WriteWhole, which opens the path with CREATE_ALWAYS and no sharing, so
 * an existing file is emptied first. A write succeeds only when one WriteFile call puts down every
 * byte. ReadFileBytes likewise reads a whole file in a single call.
 */
#include "file_bytes.h"

#include "owners/raii.h"

namespace {

bool WriteWhole(const std::wstring& path, const void* data, size_t size) {
    raii::UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                                        nullptr));
    if (!file) return false;
    DWORD written = 0;
    return WriteFile(file.get(), data, DWORD(size), &written, nullptr) && written == size;
}

}  // namespace

bool WriteFileBytes(const std::wstring& path, const std::vector<BYTE>& bytes) {
    return WriteWhole(path, bytes.data(), bytes.size());
}

bool WriteFileText(const std::wstring& path, const std::string& bytes) {
    return WriteWhole(path, bytes.data(), bytes.size());
}

bool WriteUnicodeFile(const std::wstring& path, const std::wstring& text) {
    // The mark U+FEFF comes first, so the file begins FF FE and the size counts the mark's two
    // bytes.
    const std::wstring bytes = L"\xFEFF" + text;
    return WriteWhole(path, bytes.data(), bytes.size() * sizeof(wchar_t));
}

std::vector<BYTE> ReadFileBytes(const std::wstring& path) {
    std::vector<BYTE> bytes;
    raii::UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, 0, nullptr));
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.get(), &size)) return bytes;
    bytes.resize(size_t(size.QuadPart));
    DWORD read = 0;
    // A zero-length file returns empty without a read; a failed or short read also gives empty.
    if (!bytes.empty() &&
        (!ReadFile(file.get(), bytes.data(), DWORD(bytes.size()), &read, nullptr) ||
         read != bytes.size()))
        bytes.clear();
    return bytes;
}
