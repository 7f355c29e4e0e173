#include "bmp_reader.h"

#include <cstring>
#include <vector>

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
// No image of the pack comes near this; it bounds the surface a file can ask for.
constexpr LONG kMaxSide = 4096;

DWORD U32(const BYTE* p) { return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24; }
WORD U16(const BYTE* p) { return WORD(p[0] | p[1] << 8); }

}  // namespace

BmpImage ReadBmp(const BYTE* data, size_t size) {
    BmpImage image;
    if (!data || size < kFileHeaderSize + kInfoHeaderSize || data[0] != 'B' || data[1] != 'M')
        return image;
    const size_t pixelOffset = U32(data + 10);
    const BYTE* info = data + kFileHeaderSize;
    const size_t headerSize = U32(info);
    if (headerSize < kInfoHeaderSize || headerSize > size - kFileHeaderSize) return image;
    const LONG width = LONG(U32(info + 4));
    const LONG height = LONG(U32(info + 8));
    const WORD planes = U16(info + 12);
    const WORD bits = U16(info + 14);
    const DWORD compression = U32(info + 16);
    DWORD coloursUsed = U32(info + 32);
    if (width <= 0 || width > kMaxSide || height == 0 || height < -kMaxSide || height > kMaxSide ||
        planes != 1 || compression != BI_RGB)
        return image;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return image;
    if (bits <= 8) {
        if (coloursUsed == 0 || coloursUsed > (1u << bits)) coloursUsed = 1u << bits;
    } else {
        coloursUsed = 0;
    }
    const size_t tableEnd = kFileHeaderSize + headerSize + size_t(coloursUsed) * 4;
    const LONG rows = height < 0 ? -height : height;
    const size_t stride = ((size_t(width) * bits + 31) / 32) * 4;
    const size_t pixelBytes = stride * size_t(rows);
    if (tableEnd > size || pixelOffset < tableEnd || pixelOffset > size ||
        pixelBytes > size - pixelOffset)
        return image;

    // The header as the file gives it (its row order included), with its colour table.
    std::vector<BYTE> header(sizeof(BITMAPINFOHEADER) + size_t(coloursUsed) * 4);
    BITMAPINFOHEADER bih{};
    bih.biSize = sizeof(bih);
    bih.biWidth = width;
    bih.biHeight = height;
    bih.biPlanes = 1;
    bih.biBitCount = bits;
    bih.biCompression = BI_RGB;
    bih.biClrUsed = coloursUsed;
    std::memcpy(header.data(), &bih, sizeof(bih));
    if (coloursUsed)
        std::memcpy(header.data() + sizeof(bih), data + kFileHeaderSize + headerSize,
                    size_t(coloursUsed) * 4);

    void* bitsOut = nullptr;
    raii::UniqueBitmap bitmap(CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(header.data()),
                                               DIB_RGB_COLORS, &bitsOut, nullptr, 0));
    if (!bitmap || !bitsOut) return image;
    const BYTE* source = data + pixelOffset;
    BYTE* target = static_cast<BYTE*>(bitsOut);
    if (bits == 32) {
        for (size_t i = 0; i < pixelBytes; i += 4) {
            const BYTE alpha = source[i + 3];
            for (int c = 0; c < 3; ++c) target[i + c] = BYTE(source[i + c] * alpha / 255);
            target[i + 3] = alpha;
        }
    } else {
        std::memcpy(target, source, pixelBytes);
    }
    GdiFlush();
    image.bitmap = std::move(bitmap);
    image.width = width;
    image.height = rows;
    return image;
}
