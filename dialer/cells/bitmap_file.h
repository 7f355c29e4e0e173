#pragma once
// The bitmap files of the install folder that cells draw: the figures, the logo and the row
// arrows.
#include <string>

#include "bmp_reader.h"

// Reads a BMP file through ReadBmp, which checks its header and pixels against the file's
// length: a missing, empty, short or malformed file gives no bitmap. 32-bit pixels come back
// premultiplied. Nothing is loaded while AlphaBlend is unavailable (such cells draw nothing).
// The size read is also left in the process's AlphaBlender.
BmpImage LoadBitmapFile(const std::wstring& path);
