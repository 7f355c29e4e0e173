#pragma once
// Bitmaps of the image pack: BMP files read from memory. The file's header and pixel data are
// checked against its length before a single pixel is read, so a damaged or hostile file
// gives no bitmap rather than a read past its end.
#include <windows.h>

#include "owners/raii.h"

struct BmpImage {
    raii::UniqueBitmap bitmap;
    int width = 0;
    int height = 0;  // always positive; the rows keep the file's order
};

// A DIB section of the file's size and depth. 32-bit pixels (blue, green, red, alpha) come
// back premultiplied by their alpha; a 32-bit file with BI_BITFIELDS is read through its
// masks (after a 40-byte header or inside a larger one) into that same layout, opaque when it
// has no alpha mask. Other depths (1, 4, 8 with their colour table, 16, 24) come back as they
// are. Bottom-up and top-down files both draw upright. Empty for anything malformed,
// compressed or larger than the data holds, and for a file of more than kLargestBmpFile bytes.
// With `keepSide`, only the picture's top-left corner of at most keepSide x keepSide pixels is
// made into the bitmap, which is all that a slot of that size draws.
BmpImage ReadBmp(const BYTE* data, size_t size, int keepSide = 0);

// The largest file of a bitmap whose sides are at most `side`: the file header, the largest
// info header, a full colour table and 32-bit pixels.
constexpr size_t BmpFileLimit(size_t side) { return 14 + 124 + 256 * 4 + side * side * 4; }
// The largest file ReadBmp reads, of the largest sides (4096 x 4096).
constexpr size_t kLargestBmpFile = BmpFileLimit(4096);
