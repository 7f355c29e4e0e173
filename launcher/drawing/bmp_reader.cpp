#include "bmp_reader.h"

#include <cstring>
#include <vector>

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
// Headers from 52 bytes on carry the red, green and blue masks at +40, from 56 the alpha mask
// at +52; a 40-byte header is followed by the three colour masks instead.
constexpr size_t kHeaderWithColourMasks = 52;
constexpr size_t kHeaderWithAlphaMask = 56;
constexpr size_t kColourMasksSize = 3 * 4;
// No image of the pack comes near this; it bounds the surface a file can ask for (and
// kLargestBmpFile with it).
constexpr LONG kMaxSide = 4096;

DWORD U32(const BYTE* p) { return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24; }
WORD U16(const BYTE* p) { return WORD(p[0] | p[1] << 8); }

// One channel of a bit-field pixel: where its bits sit and how many there are.
struct Channel {
    DWORD mask = 0;
    int shift = 0;
    int width = 0;

    // False for a mask whose bits are not one run.
    bool Set(DWORD m) {
        mask = m;
        shift = width = 0;
        if (!m) return true;
        while (!(m & 1)) {
            m >>= 1;
            ++shift;
        }
        while (m & 1) {
            m >>= 1;
            ++width;
        }
        return m == 0;
    }
    // The channel's value widened or narrowed to 8 bits.
    BYTE From(DWORD pixel) const {
        const DWORD value = (pixel & mask) >> shift;
        if (width >= 8) return BYTE(value >> (width - 8));
        return BYTE(value * 255 / ((1u << width) - 1));
    }
};

struct BitFields {
    Channel red, green, blue, alpha;
};

// The masks of a BI_BITFIELDS file, where its header size puts them; false when they are
// not all there, not single runs, or a colour has none. A file without an alpha mask is
// opaque.
bool ReadBitFields(const BYTE* data, size_t size, size_t headerSize, BitFields& fields,
                   size_t& masksEnd) {
    const BYTE* info = data + kFileHeaderSize;
    const BYTE* masks = info + kInfoHeaderSize;
    masksEnd = kFileHeaderSize + headerSize;
    if (headerSize == kInfoHeaderSize) {
        masksEnd += kColourMasksSize;
        if (masksEnd > size) return false;
    } else if (headerSize < kHeaderWithColourMasks) {
        return false;
    }
    const DWORD alphaMask = headerSize >= kHeaderWithAlphaMask ? U32(masks + 12) : 0;
    return fields.red.Set(U32(masks)) && fields.green.Set(U32(masks + 4)) &&
           fields.blue.Set(U32(masks + 8)) && fields.alpha.Set(alphaMask) && fields.red.mask &&
           fields.green.mask && fields.blue.mask;
}

}  // namespace

BmpImage ReadBmp(const BYTE* data, size_t size, int keepSide) {
    BmpImage image;
    if (!data || size < kFileHeaderSize + kInfoHeaderSize || size > kLargestBmpFile ||
        data[0] != 'B' || data[1] != 'M')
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
        planes != 1)
        return image;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return image;
    // Tools that save alpha describe the 32-bit pixels by masks.
    const bool bitFields = compression == BI_BITFIELDS && bits == 32;
    if (compression != BI_RGB && !bitFields) return image;
    if (bits <= 8) {
        if (coloursUsed == 0 || coloursUsed > (1u << bits)) coloursUsed = 1u << bits;
    } else {
        coloursUsed = 0;
    }
    BitFields fields;
    size_t masksEnd = kFileHeaderSize + headerSize;
    if (bitFields && !ReadBitFields(data, size, headerSize, fields, masksEnd)) return image;
    const size_t tableEnd = masksEnd + size_t(coloursUsed) * 4;
    const LONG rows = height < 0 ? -height : height;
    const size_t stride = ((size_t(width) * bits + 31) / 32) * 4;
    const size_t pixelBytes = stride * size_t(rows);
    if (tableEnd > size || pixelOffset < tableEnd || pixelOffset > size ||
        pixelBytes > size - pixelOffset)
        return image;

    // The corner kept: the picture's top rows are the file's last rows when it is bottom-up.
    const LONG keptWidth = keepSide > 0 && keepSide < width ? keepSide : width;
    const LONG keptRows = keepSide > 0 && keepSide < rows ? keepSide : rows;
    const LONG firstRow = height > 0 ? rows - keptRows : 0;
    const size_t keptStride = ((size_t(keptWidth) * bits + 31) / 32) * 4;
    const size_t keptRowBytes = (size_t(keptWidth) * bits + 7) / 8;

    // The header as the file gives it (its row order included), with its colour table; the
    // pixels of a bit-field file are laid out as blue, green, red, alpha.
    std::vector<BYTE> header(sizeof(BITMAPINFOHEADER) + size_t(coloursUsed) * 4);
    BITMAPINFOHEADER bih{};
    bih.biSize = sizeof(bih);
    bih.biWidth = keptWidth;
    bih.biHeight = height < 0 ? -keptRows : keptRows;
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
    for (LONG row = 0; row < keptRows; ++row) {
        const BYTE* source = data + pixelOffset + size_t(firstRow + row) * stride;
        BYTE* target = static_cast<BYTE*>(bitsOut) + size_t(row) * keptStride;
        if (bitFields) {
            for (size_t i = 0; i < keptRowBytes; i += 4) {
                const DWORD pixel = U32(source + i);
                const BYTE alpha = fields.alpha.mask ? fields.alpha.From(pixel) : 0xFF;
                target[i] = BYTE(fields.blue.From(pixel) * alpha / 255);
                target[i + 1] = BYTE(fields.green.From(pixel) * alpha / 255);
                target[i + 2] = BYTE(fields.red.From(pixel) * alpha / 255);
                target[i + 3] = alpha;
            }
        } else if (bits == 32) {
            for (size_t i = 0; i < keptRowBytes; i += 4) {
                const BYTE alpha = source[i + 3];
                for (int c = 0; c < 3; ++c) target[i + c] = BYTE(source[i + c] * alpha / 255);
                target[i + 3] = alpha;
            }
        } else {
            std::memcpy(target, source, keptRowBytes);
        }
    }
    GdiFlush();
    image.bitmap = std::move(bitmap);
    image.width = keptWidth;
    image.height = keptRows;
    return image;
}
