#pragma once
// A memory DIB that tests paint into through GDI and read back as GDI colours, plus a snapshot
// of the DC state that every drawing call must leave as it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <initializer_list>

#include "pixel_surface.h"

class MemoryDib : public PixelSurface {
public:
    MemoryDib(int width, int height, COLORREF fill = RGB(0, 0, 0xFF))
        : PixelSurface(width, height) {
        Fill(fill);
    }

    void Fill(COLORREF colour) { FillPixels(ToPixel(colour)); }
    void Set(int x, int y, COLORREF colour) {
        GdiFlush();
        bits()[y * width() + x] = ToPixel(colour);
    }
    // The pixel as a GDI colour, alpha byte dropped.
    COLORREF At(int x, int y) const {
        GdiFlush();
        const DWORD p = bits()[y * width() + x];
        return RGB(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF);
    }

private:
    static DWORD ToPixel(COLORREF colour) {
        return GetRValue(colour) << 16 | GetGValue(colour) << 8 | GetBValue(colour);
    }
};

// A pixel a picture must show: where, and in which colour.
struct Pixel {
    int x, y;
    COLORREF colour;
};

// Each of `pixels` as `dib` shows it; a failure names the pixel.
inline void ExpectPixels(const MemoryDib& dib, std::initializer_list<Pixel> pixels) {
    for (const Pixel& p : pixels)
        EXPECT_EQ(p.colour, dib.At(p.x, p.y)) << "at (" << p.x << ", " << p.y << ")";
}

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
