// Fills, frames, gradients, rounded frames, gradient strips and icon resizing, checked on
// memory DIBs; every call must give the DC back as it found it.
#include <windows.h>

#include <gtest/gtest.h>

#include "gdi_primitives.h"
#include "gradient_cache.h"
#include "memory_dib.h"

namespace {

constexpr COLORREF kBlue = RGB(0, 0, 0xFF);
constexpr COLORREF kRed = RGB(0xFF, 0, 0);
constexpr COLORREF kGreen = RGB(0, 0xFF, 0);
constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(0x80, 0x80, 0x80);

struct Probe {
    int x, y;
    COLORREF colour;
};

// `tolerance` is handed to Near unchanged and defaults to 0.
void ExpectProbes(const MemoryDib& dib, std::initializer_list<Probe> probes, int tolerance = 0) {
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << "at " << p.x << "," << p.y);
        EXPECT_TRUE(Near(dib.At(p.x, p.y), p.colour, tolerance));
    }
}

TEST(GdiPrimitivesTest, SolidFillAndRectangles) {
    MemoryDib dib(10, 10, kBlue);
    DcState before = DcState::Of(dib.dc());
    // Right and bottom edges are exclusive: {2,2,5,5} paints 2 to 4 and leaves 5,5 blue.
    FillSolidRect(dib.dc(), RECT{2, 2, 5, 5}, kRed);
    ExpectProbes(dib, {{2, 2, kRed}, {4, 4, kRed}, {5, 5, kBlue}, {1, 1, kBlue}});
    ExpectSameState(before, dib.dc());

    dib.Fill(kBlue);
    // Filled through 7,7 while 8,8 stays blue.
    DrawRect(dib.dc(), kGreen, 1, 1, 8, 8);
    ExpectProbes(dib, {{1, 1, kGreen}, {4, 4, kGreen}, {7, 7, kGreen}, {8, 8, kBlue}});
    ExpectSameState(before, dib.dc());

    dib.Fill(kBlue);
    // A 1-pixel outline in the first colour around an interior in the second.
    DrawRectPen(dib.dc(), kRed, kGreen, 1, 1, 8, 8, 1);
    ExpectProbes(dib, {{1, 1, kRed}, {1, 4, kRed}, {4, 4, kGreen}, {7, 7, kRed}, {8, 8, kBlue}});
    ExpectSameState(before, dib.dc());
}

TEST(GdiPrimitivesTest, GradientsPlainAndMirrored) {
    struct Row {
        const char* what;
        bool horizontal, mirrored;
        COLORREF first, second;
        // Colours along the gradient's axis at 0, 49, 50 and 99.
        COLORREF at0, at49, at50, at99;
    } rows[] = {
        {"horizontal", true, false, kBlack, kWhite, kBlack, RGB(125, 125, 125),
         RGB(128, 128, 128), kWhite},
        {"vertical", false, false, kBlack, kWhite, kBlack, RGB(125, 125, 125),
         RGB(128, 128, 128), kWhite},
        // White at both edges, grey in the middle.
        {"mirrored horizontal", true, true, kWhite, kGrey, kWhite, kGrey, kGrey, kWhite},
        // Grey at both edges, white in the middle.
        {"mirrored vertical", false, true, kWhite, kGrey, kGrey, kWhite, kWhite, kGrey},
        {"equal colours", true, true, kRed, kRed, kRed, kRed, kRed, kRed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        MemoryDib dib(100, 100, kBlue);
        DcState before = DcState::Of(dib.dc());
        // Each axis is sampled at 0, 49, 50 and 99 across the middle line, allowing 4 either way
        // for rounding. Unmirrored black to white passes about 125 at 49 and 128 at 50. Equal
        // colours must give a flat fill.
        GradientRect(dib.dc(), RECT{0, 0, 100, 100}, row.first, row.second, row.horizontal,
                     row.mirrored);
        auto at = [&](int along) {
            return row.horizontal ? dib.At(along, 50) : dib.At(50, along);
        };
        EXPECT_TRUE(Near(at(0), row.at0, 4));
        EXPECT_TRUE(Near(at(49), row.at49, 4));
        EXPECT_TRUE(Near(at(50), row.at50, 4));
        EXPECT_TRUE(Near(at(99), row.at99, 4));
        ExpectSameState(before, dib.dc());
    }
}

TEST(GdiPrimitivesTest, RoundedFrame) {
    // The frame sits on (5, 5, 55, 35) of a larger surface.
    const RECT frame = {5, 5, 55, 35};
    {
        SCOPED_TRACE("filled, thin pen, corners from the size");
        MemoryDib dib(60, 40, kBlue);
        DcState before = DcState::Of(dib.dc());
        // Corner sizes of 0 leave the rounding to the function's choice from the rectangle; the
        // corner pixel 5,5 must be cut off.
        DrawRoundRect(dib.dc(), kRed, kGreen, frame, true, 0, 0, 1);
        ExpectProbes(dib, {{5, 5, kBlue},  // the corner is rounded off
                           {30, 5, kRed}, {5, 20, kRed}, {30, 34, kRed}, {30, 20, kGreen},
                           {30, 4, kBlue}});
        ExpectSameState(before, dib.dc());
    }
    {
        SCOPED_TRACE("hollow");
        MemoryDib dib(60, 40, kBlue);
        DcState before = DcState::Of(dib.dc());
        // Hollow: the interior keeps the background.
        DrawRoundRect(dib.dc(), kRed, kGreen, frame, false, 4, 4, 1);
        ExpectProbes(dib, {{30, 5, kRed}, {30, 20, kBlue}});
        ExpectSameState(before, dib.dc());
    }
    {
        SCOPED_TRACE("a wide pen stays inside the rectangle");
        MemoryDib dib(60, 40, kBlue);
        // A 4-pixel pen is drawn inward from the edges, so column 4 and rows 4 and 35, just
        // outside the rectangle, stay blue.
        DrawRoundRect(dib.dc(), kRed, kGreen, frame, true, 4, 4, 4);
        ExpectProbes(dib, {{30, 4, kBlue}, {30, 5, kRed}, {30, 33, kRed}, {30, 35, kBlue},
                           {4, 20, kBlue}, {5, 20, kRed}, {30, 20, kGreen}});
    }
}

TEST(GradientCacheTest, StripsAreRenderedOnceAndCopied) {
    MemoryDib dib(120, 40, kBlue);
    DcState before = DcState::Of(dib.dc());
    GradientCache cache;
    // Black at x 10 to white at x 109; x 9, x 110 and row 6 lie outside and stay blue.
    cache.Draw(dib.dc(), RECT{10, 2, 110, 6}, kBlack, kWhite);
    EXPECT_EQ(1u, cache.Count());
    ExpectProbes(dib, {{10, 3, kBlack}, {60, 3, RGB(128, 128, 128)}, {109, 3, kWhite},
                       {9, 3, kBlue}, {110, 3, kBlue}, {60, 6, kBlue}},
                 4);
    // The top edge is not part of the key: the same strip lower down is a copy.
    cache.Draw(dib.dc(), RECT{10, 20, 110, 24}, kBlack, kWhite);
    EXPECT_EQ(1u, cache.Count());
    ExpectProbes(dib, {{10, 21, kBlack}, {109, 23, kWhite}, {60, 24, kBlue}}, 4);
    ExpectSameState(before, dib.dc());

    // Equal colours are filled directly and do not take a cache entry.
    cache.Draw(dib.dc(), RECT{0, 30, 40, 34}, kRed, kRed);
    EXPECT_EQ(1u, cache.Count()) << "a plain strip is not kept";
    ExpectProbes(dib, {{0, 30, kRed}, {39, 33, kRed}});

    // A zero-width rectangle and a null DC leave the cache as it was.
    cache.Draw(dib.dc(), RECT{0, 30, 0, 34}, kBlack, kWhite);
    cache.Draw(nullptr, RECT{0, 30, 40, 34}, kBlack, kWhite);
    EXPECT_EQ(1u, cache.Count());

    cache.Clear();
    EXPECT_EQ(0u, cache.Count());
}

TEST(GradientCacheTest, NeverHoldsMoreThanThirtyOneStrips) {
    MemoryDib dib(64, 4, kBlue);
    GradientCache cache;
    // Lefts 0 to 30 give widths 40 down to 10, so 31 distinct strips.
    for (int left = 0; left < 31; ++left) cache.Draw(dib.dc(), RECT{left, 0, 40, 4}, kBlack, kWhite);
    EXPECT_EQ(31u, cache.Count());
    cache.Draw(dib.dc(), RECT{0, 0, 40, 4}, kBlack, kWhite);  // already held
    EXPECT_EQ(31u, cache.Count());
    // A 32nd strip, 9 wide, empties the cache before it is stored.
    cache.Draw(dib.dc(), RECT{31, 0, 40, 4}, kBlack, kWhite);
    EXPECT_EQ(1u, cache.Count());
    EXPECT_TRUE(Near(dib.At(31, 1), kBlack, 4)) << "the new strip is still drawn";
}

// A square icon of one colour, fully opaque.
raii::UniqueIcon SolidIcon(int size, COLORREF colour) {
    MemoryDib image(size, size, colour);
    // An all-black mask lets every pixel take the colour bitmap.
    raii::UniqueBitmap mask(CreateBitmap(size, size, 1, 1, nullptr));
    {
        raii::UniqueMemDC dc(CreateCompatibleDC(nullptr));
        raii::SelectObjectScope select(dc.get(), mask.get());
        PatBlt(dc.get(), 0, 0, size, size, BLACKNESS);
    }
    // The colour bitmap is the one selected into `image`'s DC; CreateIconIndirect copies both
    // bitmaps, so they may be destroyed when this function returns.
    HBITMAP colourBitmap = static_cast<HBITMAP>(GetCurrentObject(image.dc(), OBJ_BITMAP));
    ICONINFO parts = {TRUE, 0, 0, mask.get(), colourBitmap};
    return raii::UniqueIcon(CreateIconIndirect(&parts));
}

TEST(IconFromIconTest, MakesACopyAtTheNewSize) {
    raii::UniqueIcon icon = SolidIcon(32, kRed);
    ASSERT_TRUE(icon);
    HICON made = nullptr;
    ASSERT_TRUE(IconFromIcon(icon.get(), 16, 16, &made));
    raii::UniqueIcon resized(made);

    ICONINFO parts = {};
    // GetIconInfo returns copies of both bitmaps, which the caller must delete, hence the owners
    // below.
    ASSERT_TRUE(GetIconInfo(resized.get(), &parts));
    raii::UniqueBitmap mask(parts.hbmMask);
    raii::UniqueBitmap colour(parts.hbmColor);
    BITMAP info = {};
    GetObjectW(colour.get(), sizeof(info), &info);
    EXPECT_EQ(16, info.bmWidth);
    EXPECT_EQ(16, info.bmHeight);

    MemoryDib dib(20, 20, kBlue);
    DrawIconEx(dib.dc(), 0, 0, resized.get(), 0, 0, 0, nullptr, DI_NORMAL);
    // Drawn at its own size, pixels 0 to 15 are red and 16,16 stays blue.
    ExpectProbes(dib, {{0, 0, kRed}, {15, 15, kRed}, {16, 16, kBlue}});

    // A null source icon is refused.
    EXPECT_FALSE(IconFromIcon(nullptr, 16, 16, &made));
}

}  // namespace
