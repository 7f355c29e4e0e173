#pragma once
// A 32-bit top-down DIB selected into a memory DC, so tests paint through GDI and read the
// pixels back, plus a snapshot of the DC state that every drawing call must leave as it was.
#include <windows.h>

#include <gtest/gtest.h>

#include "raii.h"

class MemoryDib {
public:
    MemoryDib(int width, int height, COLORREF fill = RGB(0, 0, 0xFF))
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
        Fill(fill);
    }
    ~MemoryDib() { SelectObject(dc_.get(), old_); }
    MemoryDib(const MemoryDib&) = delete;
    MemoryDib& operator=(const MemoryDib&) = delete;

    HDC dc() const { return dc_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }

    void Fill(COLORREF colour) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) Set(x, y, colour);
    }
    void Set(int x, int y, COLORREF colour) {
        GdiFlush();
        bits_[y * width_ + x] = GetRValue(colour) << 16 | GetGValue(colour) << 8 | GetBValue(colour);
    }
    // The pixel as a GDI colour, alpha byte dropped.
    COLORREF At(int x, int y) const {
        GdiFlush();
        const DWORD p = bits_[y * width_ + x];
        return RGB(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF);
    }

private:
    int width_;
    int height_;
    raii::UniqueMemDC dc_;
    raii::UniqueBitmap bitmap_;
    HGDIOBJ old_ = nullptr;
    DWORD* bits_ = nullptr;
};

// What a drawing call must give back: selected objects, colours and modes.
struct DcState {
    HGDIOBJ pen, brush, font, bitmap;
    COLORREF text, back;
    int backMode;

    static DcState Of(HDC dc) {
        return {GetCurrentObject(dc, OBJ_PEN),  GetCurrentObject(dc, OBJ_BRUSH),
                GetCurrentObject(dc, OBJ_FONT), GetCurrentObject(dc, OBJ_BITMAP),
                GetTextColor(dc),               GetBkColor(dc),
                GetBkMode(dc)};
    }
};

inline void ExpectSameState(const DcState& before, HDC dc) {
    const DcState after = DcState::Of(dc);
    EXPECT_EQ(before.pen, after.pen);
    EXPECT_EQ(before.brush, after.brush);
    EXPECT_EQ(before.font, after.font);
    EXPECT_EQ(before.bitmap, after.bitmap);
    EXPECT_EQ(before.text, after.text);
    EXPECT_EQ(before.back, after.back);
    EXPECT_EQ(before.backMode, after.backMode);
}

// Colours compared channel by channel within `tolerance` (gradients round differently).
inline ::testing::AssertionResult Near(COLORREF actual, COLORREF expected, int tolerance) {
    const int dr = abs(int(GetRValue(actual)) - int(GetRValue(expected)));
    const int dg = abs(int(GetGValue(actual)) - int(GetGValue(expected)));
    const int db = abs(int(GetBValue(actual)) - int(GetBValue(expected)));
    if (dr <= tolerance && dg <= tolerance && db <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "rgb(" << int(GetRValue(actual)) << "," << int(GetGValue(actual)) << ","
           << int(GetBValue(actual)) << ") is not within " << tolerance << " of rgb("
           << int(GetRValue(expected)) << "," << int(GetGValue(expected)) << ","
           << int(GetBValue(expected)) << ")";
}
