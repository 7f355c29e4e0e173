/*
 * Builds an uncompressed BMP in memory: a 14-byte file header, a 40-byte info header and
 * zero-padded rows, filled from a pixel callback in picture order.
 */
#include "bmp_files.h"

#include <cstring>

namespace {

void Put32(std::vector<BYTE>& out, size_t at, DWORD value) { std::memcpy(&out[at], &value, 4); }
void Put16(std::vector<BYTE>& out, size_t at, WORD value) { std::memcpy(&out[at], &value, 2); }

}  // namespace

std::vector<BYTE> BmpBytes(int width, int height, int bits, const PixelAt& pixel, bool topDown) {
    // Rows are padded to a multiple of four bytes: 5 pixels at 24 bits are 15 bytes, stored in 16.
    const size_t stride = ((size_t(width) * bits + 31) / 32) * 4;
    const size_t offset = 14 + 40;
    std::vector<BYTE> out(offset + stride * height, 0);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, DWORD(out.size()));
    Put32(out, 10, DWORD(offset));
    Put32(out, 14, 40);
    Put32(out, 18, DWORD(width));
    Put32(out, 22, DWORD(topDown ? -height : height));
    Put16(out, 26, 1);
    Put16(out, 28, WORD(bits));
    Put32(out, 34, DWORD(stride * height));
    for (int y = 0; y < height; ++y) {
        // In a bottom-up file the picture's top row, y = 0, is the last row stored.
        const int fileRow = topDown ? y : height - 1 - y;
        BYTE* row = &out[offset + stride * fileRow];
        for (int x = 0; x < width; ++x) {
            const BmpPixel p = pixel(x, y);
            BYTE* q = row + x * (bits / 8);
            q[0] = p.b;
            q[1] = p.g;
            q[2] = p.r;
            if (bits == 32) q[3] = p.a;
        }
    }
    return out;
}
