/*
 * Encodes a pixel buffer as a PNG in memory and writes it to a file in one call. The pixels become
 * unfiltered RGB rows, and zlib compresses them into a single IDAT chunk. The signature and the
 * IHDR, IDAT and IEND chunks are then joined and written.
 */
#include "png_writer.h"

#include <owners/raii.h>
#include <zlib.h>

#include <string>

namespace {

// PNG stores every number with its most significant byte first.
void PutBigEndian(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v >> 24));
    out.push_back(static_cast<char>(v >> 16));
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v));
}

// Length, type, data, and the CRC over type and data.
void PutChunk(std::string& out, const char type[4], const std::string& data) {
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    std::string body(type, 4);
    body += data;
    out += body;
    // crc32 with a null buffer gives the starting value. The CRC covers the type and the data but
    // not the length.
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    PutBigEndian(out, static_cast<uint32_t>(crc));
}

}  // namespace

bool WritePng(const wchar_t* path, const PixelBuffer& image) {
    // Rejects an empty image and a buffer whose pixel count is not width times height, so the
    // reads below stay inside `pixels`.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height)
        return false;

    // Every row starts with filter type 0 (none).
    std::string raw;
    // Each row takes one filter byte plus three bytes per pixel: a 2×2 image needs 2 × 7 = 14
    // bytes.
    raw.reserve(static_cast<size_t>(image.height) * (1 + image.width * 3));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < image.width; ++x) {
            uint32_t p = image.pixels[static_cast<size_t>(y) * image.width + x];
            // From 0x00RRGGBB, shifting by 16 gives red, by 8 gives green, and the low byte is
            // blue; the top byte is dropped.
            raw.push_back(static_cast<char>(p >> 16));
            raw.push_back(static_cast<char>(p >> 8));
            raw.push_back(static_cast<char>(p));
        }
    }
    // compressBound gives the largest size compress2 can produce. compress2 writes the true size
    // back into packedSize, which the resize below uses.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(&packed[0]), &packedSize,
                  reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        return false;
    packed.resize(packedSize);

    std::string header;
    PutBigEndian(header, static_cast<uint32_t>(image.width));
    PutBigEndian(header, static_cast<uint32_t>(image.height));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter set, no interlace

    std::string file("\x89PNG\r\n\x1a\n", 8);
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", packed);
    PutChunk(file, "IEND", std::string());

    // CREATE_ALWAYS replaces an existing file, and share mode 0 keeps other openers out while it
    // is written.
    raii::UniqueHandle out(CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out) return false;
    DWORD written = 0;
    // A short write counts as a failure too.
    return WriteFile(out.get(), file.data(), static_cast<DWORD>(file.size()), &written, nullptr) &&
           written == file.size();
}
