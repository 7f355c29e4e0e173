/*
 * Copies a DC's top-left pixels, one GetPixel at a time, into a 0xRRGGBB buffer and hands it to
 * WritePng at a path beside the running executable.
 */
#include "picture_file.h"

#include <string>

#include "png_writer.h"

bool SavePicture(HDC dc, int width, int height, const wchar_t* name) {
    PixelBuffer image;
    image.width = width;
    image.height = height;
    image.pixels.reserve(static_cast<size_t>(width) * height);
    // Flushes batched GDI drawing so the pixels read include it.
    GdiFlush();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = GetPixel(dc, x, y);
            image.pixels.push_back(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
        }
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring file = path;
    file = file.substr(0, file.rfind(L'\\') + 1) + name + L".png";
    return WritePng(file.c_str(), image);
}
