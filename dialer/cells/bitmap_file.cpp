/*
 * Reads a whole bitmap file into memory up to a size cap, parses it with ReadBmp, and records the
 * parsed size in the process's AlphaBlender.
 */
#include "bitmap_file.h"

#include <vector>

#include "alpha_blender.h"
#include "device_state/device_files.h"
#include "owners/raii.h"

namespace {
// A 4096 x 4096 bitmap of 32 bits and its headers; no figure comes near it.
constexpr LONGLONG kMaxFileBytes = 4096LL * 4096 * 4 + 4096;
}  // namespace

BmpImage LoadBitmapFile(const std::wstring& path) {
    AlphaBlender& blender = ProcessAlphaBlender();
    if (!blender.Available()) return {};
    raii::UniqueHandle file(CreateFileW(device::FilePath(path).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) return {};
    LARGE_INTEGER size{};
    // The cap is 4096 × 4096 × 4 + 4096 = 67,112,960 bytes. Empty or larger files are rejected
    // before anything is allocated.
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0 || size.QuadPart > kMaxFileBytes)
        return {};
    std::vector<BYTE> data(size_t(size.QuadPart), 0);
    DWORD got = 0;
    // A short read counts as a failure.
    if (!ReadFile(file.get(), data.data(), DWORD(data.size()), &got, nullptr) || got != data.size())
        return {};
    BmpImage image = ReadBmp(data.data(), data.size());
    // The size is recorded whatever ReadBmp returned.
    blender.SetLoadedSize(image.width, image.height);
    return image;
}
