#pragma once
// A 32-bit top-down DIB selected into a memory DC: what the tests and the benchmarks paint
// into through GDI and read back. Pixels are 0x00RRGGBB; flush GDI before touching them.
#include <windows.h>

#include "owners/raii.h"

class PixelSurface {
public:
    PixelSurface(int width, int height)
        : width_(width), height_(height), dc_(CreateCompatibleDC(nullptr)) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top-down: row 0 is the top
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap_.reset(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        bits_ = static_cast<DWORD*>(bits);
        old_ = SelectObject(dc_.get(), bitmap_.get());
    }
    ~PixelSurface() { SelectObject(dc_.get(), old_); }
    PixelSurface(const PixelSurface&) = delete;
    PixelSurface& operator=(const PixelSurface&) = delete;

    HDC dc() const { return dc_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }
    DWORD* bits() const { return bits_; }
    // Every pixel set to `pixel` (0x00RRGGBB), after GDI has finished with them.
    void FillPixels(DWORD pixel) {
        GdiFlush();
        for (int i = 0; i < width_ * height_; ++i) bits_[i] = pixel;
    }

private:
    int width_;
    int height_;
    raii::UniqueMemDC dc_;
    raii::UniqueBitmap bitmap_;
    HGDIOBJ old_ = nullptr;
    DWORD* bits_ = nullptr;
};
