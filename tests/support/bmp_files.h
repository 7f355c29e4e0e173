#pragma once
// BMP files written by tests: pictures for the imaging factory and bitmaps for the cells.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "file_bytes.h"

// A pixel as the file holds it: blue, green, red and (32 bits) alpha.
struct BmpPixel {
    BYTE b, g, r, a;
};
using PixelAt = std::function<BmpPixel(int x, int y)>;

// The bytes of a BI_RGB BMP of 24 or 32 bits; row 0 of `pixel` is the picture's top. A
// top-down file stores its rows from the top (negative height in the header).
std::vector<BYTE> BmpBytes(int width, int height, int bits, const PixelAt& pixel,
                           bool topDown = false);
