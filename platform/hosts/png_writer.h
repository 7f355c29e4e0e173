#pragma once
// A PNG file of a 32-bit top-down pixel buffer (BGRX, as a DIB section holds it), written as
// 8-bit RGB without interlacing.
#include <windows.h>

#include <cstdint>
#include <vector>

struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, row by row from the top
};

// False when the file cannot be written whole.
bool WritePng(const wchar_t* path, const PixelBuffer& image);
