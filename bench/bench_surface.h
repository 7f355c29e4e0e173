#pragma once
// What the dialer's benchmarks paint into: a 32-bit DIB (and the shared stopwatch).
#include <windows.h>

#include "raii.h"
#include "stopwatch.h"

// A 32-bit top-down DIB selected into a memory DC.
class Surface {
public:
    Surface(int width, int height) : dc_(CreateCompatibleDC(nullptr)) {
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
        void* bits = nullptr;
        bitmap_.reset(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        bits_ = static_cast<DWORD*>(bits);
        count_ = width * height;
        old_ = SelectObject(dc_.get(), bitmap_.get());
    }
    ~Surface() { SelectObject(dc_.get(), old_); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    HDC dc() const { return dc_.get(); }
    DWORD* bits() const { return bits_; }
    void Fill(DWORD pixel) {
        GdiFlush();
        for (int i = 0; i < count_; ++i) bits_[i] = pixel;
    }

private:
    raii::UniqueMemDC dc_;
    raii::UniqueBitmap bitmap_;
    DWORD* bits_ = nullptr;
    int count_ = 0;
    HGDIOBJ old_ = nullptr;
};
