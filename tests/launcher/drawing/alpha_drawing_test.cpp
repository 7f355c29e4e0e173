// Alpha blending bound from "CoreDll.dll", the surface cache, the colour-key blits and
// translucent text, checked on memory DIBs.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "alpha_blender.h"
#include "alpha_text.h"
#include "colour_key_blit.h"
#include "dib_cache.h"
#include "gdi_primitives.h"
#include "memory_dib.h"

namespace {

constexpr COLORREF kBlue = RGB(0, 0, 0xFF);
constexpr COLORREF kRed = RGB(0xFF, 0, 0);
constexpr COLORREF kGreen = RGB(0, 0xFF, 0);
constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);

// A one-row surface from the cache holding `pixels`.
DibSurface SurfaceWith(HDC like, const std::vector<DWORD>& pixels, RECT* rect) {
    *rect = RECT{0, 0, LONG(pixels.size()), 1};
    DibSurface surface;
    // Lookup rewrites *rect to a zero-origin rectangle of the surface size, and the pixels copied
    // next go into the cached surface's own memory. EXPECT rather than ASSERT because gtest's
    // ASSERT needs a void function.
    EXPECT_TRUE(DibCache::Instance().Lookup(like, rect, &surface));
    // Surface pixels are 32-bit 0x00RRGGBB values with alpha in the top byte; a one-row surface of
    // n pixels holds exactly n of them.
    std::copy(pixels.begin(), pixels.end(), surface.pixels);
    return surface;
}

TEST(AlphaBlenderTest, BindsAlphaBlendFromTheSystemLibraryByName) {
    AlphaBlender blender;
    // Load binds AlphaBlend by name from CoreDll.dll, so the module must be loaded after it
    // succeeds.
    ASSERT_TRUE(blender.Load());
    EXPECT_NE(GetModuleHandleW(L"CoreDll.dll"), nullptr);
    EXPECT_TRUE(blender.Load());  // bound once, asked again
}

// Global so that the captureless deleter lambda can reach it.
int gPacksFreed = 0;

TEST(AlphaBlenderTest, ImagePacksGoWithTheBlender) {
    // These addresses are only compared and handed to the counting deleter; they are never read as
    // packs.
    static int standIn[2];
    {
        AlphaBlender blender;
        // An unset slot gives null.
        EXPECT_EQ(nullptr, blender.Pack(AlphaBlender::kStdPack));
        auto freePack = [](ImagePack*) { ++gPacksFreed; };
        blender.SetPack(0, AlphaBlender::PackOwner(reinterpret_cast<ImagePack*>(&standIn[0]), freePack));
        blender.SetPack(AlphaBlender::kStdPack,
                        AlphaBlender::PackOwner(reinterpret_cast<ImagePack*>(&standIn[1]), freePack));
        // Slots 0 and kStdPack are kept apart: setting both returns the second for kStdPack and
        // frees neither.
        EXPECT_EQ(reinterpret_cast<ImagePack*>(&standIn[1]), blender.Pack(AlphaBlender::kStdPack));
        EXPECT_EQ(0, gPacksFreed);
    }
    // Both deleters run when the blender is destroyed.
    EXPECT_EQ(2, gPacksFreed);
}

TEST(DibCacheTest, HandsOutAKeyFilledSurfaceAndReusesItBySize) {
    DibCache& cache = DibCache::Instance();
    cache.Clear();
    MemoryDib target(4, 4);
    // {5,7,15,10} is 10 wide and 3 high; Lookup moves it to {0,0,10,3}, giving 30 pixels, all set
    // to the key.
    RECT rect = {5, 7, 15, 10};
    DibSurface first;
    ASSERT_TRUE(cache.Lookup(target.dc(), &rect, &first));
    EXPECT_EQ(0, rect.left);
    EXPECT_EQ(0, rect.top);
    EXPECT_EQ(10, rect.right);
    EXPECT_EQ(3, rect.bottom);
    EXPECT_EQ(10, first.width);
    EXPECT_EQ(3, first.height);
    EXPECT_TRUE(std::all_of(first.pixels, first.pixels + 30,
                            [](DWORD p) { return p == kColourKeyPixel; }));

    // Dirtying the surface lets the refill on reuse be seen.
    std::fill_n(first.pixels, 30, 0x12345678u);
    RECT again = {0, 0, 10, 3};
    DibSurface second;
    ASSERT_TRUE(cache.Lookup(target.dc(), &again, &second));
    // The same size returns the same DC and memory without a second entry, refilled with the key
    // so earlier drawing does not leak into the next use.
    EXPECT_EQ(first.dc, second.dc);
    EXPECT_EQ(first.pixels, second.pixels);
    EXPECT_EQ(1u, cache.Count());
    EXPECT_TRUE(std::all_of(second.pixels, second.pixels + 30,
                            [](DWORD p) { return p == kColourKeyPixel; }))
        << "a reused surface is filled with the key again";

    // Zero width (left equals right) gives no surface.
    RECT empty = {3, 3, 3, 9};
    EXPECT_FALSE(cache.Lookup(target.dc(), &empty, &second));
}

TEST(DibCacheTest, TheTwentySecondSizeFreesEverySurfaceFirst) {
    DibCache& cache = DibCache::Instance();
    cache.Clear();
    MemoryDib target(4, 4);
    DibSurface surface;
    // Widths 1 to 21 make 21 distinct sizes.
    for (int size = 1; size <= 21; ++size) {
        RECT rect = {0, 0, size, 2};
        ASSERT_TRUE(cache.Lookup(target.dc(), &rect, &surface));
    }
    EXPECT_EQ(21u, cache.Count());
    RECT known = {0, 0, 5, 2};  // a size already held adds nothing
    ASSERT_TRUE(cache.Lookup(target.dc(), &known, &surface));
    EXPECT_EQ(21u, cache.Count());

    RECT twentySecond = {0, 0, 22, 2};
    ASSERT_TRUE(cache.Lookup(target.dc(), &twentySecond, &surface));
    // A size beyond those held frees all of them before making the new one, leaving a count of 1.
    EXPECT_EQ(1u, cache.Count());
    EXPECT_EQ(22, surface.width);
    // The cache is a process-wide singleton, so it is emptied for the tests that follow.
    cache.Clear();
}

TEST(ColourKeyBlitTest, ExactKeyLetsOnlyTheKeyThrough) {
    MemoryDib target(4, 1, kBlue);
    const DcState before = DcState::Of(target.dc());
    RECT rect;
    DibSurface surface =
        SurfaceWith(target.dc(), {kColourKeyPixel, 0xFF0000, 0xF20C8F, 0x00FF00}, &rect);
    AlphaBlender blender;
    // With no tolerance argument, only pixels exactly equal to the key are skipped; 0xF20C8F
    // differs by one in red and is drawn.
    EXPECT_EQ(KeyBlitResult::kDrawn, ColourKeyBlit(blender, target.dc(), surface.dc, rect, rect,
                                                   surface.pixels, 4, 1));
    // Surface pixels 0x00RRGGBB show on the target as RGB(RR, GG, BB), so 0xFF0000 becomes kRed.
    EXPECT_EQ(kBlue, target.At(0, 0));
    EXPECT_EQ(kRed, target.At(1, 0));
    EXPECT_EQ(RGB(0xF2, 0x0C, 0x8F), target.At(2, 0)) << "one step off the key is opaque";
    EXPECT_EQ(kGreen, target.At(3, 0));
    ExpectSameState(before, target.dc());

    RECT empty = {0, 0, 0, 1};
    // A zero-wide destination cannot be drawn and is reported as kFailed.
    EXPECT_EQ(KeyBlitResult::kFailed, ColourKeyBlit(blender, target.dc(), surface.dc, empty,
                                                    rect, surface.pixels, 4, 1));
}

// A tolerance of 5 makes a pixel transparent when its red, green and blue each lie within 5 of the
// key's, inclusive. 0xEC1194 is exactly 5 off in every channel and is skipped. A 6 in any single
// channel, as in 0xF70C8F or 0xF10C89, makes the pixel opaque.
TEST(ColourKeyBlitTest, ToleranceOfFiveAroundTheKey) {
    struct Row {
        DWORD pixel;
        bool transparent;
        const char* what;
    } rows[] = {
        {0xF10C8F, true, "the key itself"},
        {0xF40A8C, true, "red 3 above, green 2 below, blue 3 below"},
        {0xF70C8F, false, "red 6 above"},
        {0xEC1194, true, "each channel exactly 5 away"},
        {0xF10C89, false, "blue 6 below"},
        {0xFFFFFF, false, "white"},
    };
    const int count = int(std::size(rows));
    std::vector<DWORD> pixels;
    for (const Row& row : rows) pixels.push_back(row.pixel);

    MemoryDib target(count, 1, kBlue);
    RECT rect;
    DibSurface surface = SurfaceWith(target.dc(), pixels, &rect);
    AlphaBlender blender;
    ASSERT_EQ(KeyBlitResult::kDrawn, ColourKeyBlit(blender, target.dc(), surface.dc, rect, rect,
                                                   surface.pixels, count, 1, 5));
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(rows[i].what);
        const DWORD p = rows[i].pixel;
        // Turns the surface pixel into the COLORREF the target should show wherever it is opaque.
        const COLORREF drawn = RGB(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF);
        EXPECT_EQ(rows[i].transparent ? kBlue : drawn, target.At(i, 0));
    }
}

// The non-zero top byte of 0x80FF0000 marks the surface as carrying its own alpha. The blit then
// returns kOwnAlpha, touches no target pixel and leaves the surface unchanged.
TEST(ColourKeyBlitTest, ASurfaceWithItsOwnAlphaIsReportedNotDrawn) {
    MemoryDib target(3, 1, kBlue);
    RECT rect;
    DibSurface surface =
        SurfaceWith(target.dc(), {kColourKeyPixel, 0x80FF0000, 0x00FF00}, &rect);
    AlphaBlender blender;
    EXPECT_EQ(KeyBlitResult::kOwnAlpha, ColourKeyBlit(blender, target.dc(), surface.dc, rect,
                                                      rect, surface.pixels, 3, 1, 5));
    for (int x = 0; x < 3; ++x) EXPECT_EQ(kBlue, target.At(x, 0));
    EXPECT_EQ(0x80FF0000u, surface.pixels[1]) << "the surface is left as it was";
}

// A DIB section bitmap of one row with the given raw pixels.
raii::UniqueBitmap RowBitmap(int bitsPerPixel, const std::vector<DWORD>& pixels) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = LONG(pixels.size());
    info.bmiHeader.biHeight = 1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = WORD(bitsPerPixel);
    void* bits = nullptr;
    raii::UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    BYTE* out = static_cast<BYTE*>(bits);
    // Each value is stored little-endian, bitsPerPixel/8 bytes per pixel, straight into the DIB
    // bits. With a single row, the padding at the row's end is never reached. At 24 bits, 0x00FF00
    // becomes bytes 00 FF 00, which a DIB reads as blue, green and red, so green.
    for (DWORD p : pixels) {
        const int bytes = bitsPerPixel / 8;
        for (int b = 0; b < bytes; ++b) *out++ = BYTE(p >> (8 * b));
    }
    return bitmap;
}

TEST(AlphaBlenderTest, DrawBitmapBlendsA32BitBitmapByItsAlpha) {
    MemoryDib target(4, 1, kBlue);
    const DcState before = DcState::Of(target.dc());
    // Premultiplied: opaque red, fully transparent, half-transparent black.
    raii::UniqueBitmap bitmap = RowBitmap(32, {0xFFFF0000, 0x00000000, 0x80000000});
    AlphaBlender blender;
    // Drawn from x 1: x 0 stays blue, opaque red lands at x 1, the transparent pixel leaves x 2
    // blue. At alpha 128 premultiplied black leaves blue scaled by (255 - 128) / 255, giving 127 =
    // 0x7F, allowed 2 either way.
    EXPECT_TRUE(blender.DrawBitmap(bitmap.get(), target.dc(), 1, 0, 0, 0, 0, 0, 3, 1, kWhite));
    EXPECT_EQ(kBlue, target.At(0, 0));
    EXPECT_EQ(kRed, target.At(1, 0));
    EXPECT_EQ(kBlue, target.At(2, 0));
    EXPECT_TRUE(Near(target.At(3, 0), RGB(0, 0, 0x7F), 2));
    ExpectSameState(before, target.dc());
}

TEST(AlphaBlenderTest, DrawBitmapKeysOtherBitmapsByTheTransparentColour) {
    MemoryDib target(3, 1, kBlue);
    raii::UniqueBitmap bitmap = RowBitmap(24, {0xFFFFFF, 0x00FF00, 0xFFFFFF});
    AlphaBlender blender;
    // A 24-bit bitmap has no alpha, so pixels equal to the last argument, white here, are keyed
    // out and only the green middle reaches the target.
    EXPECT_TRUE(blender.DrawBitmap(bitmap.get(), target.dc(), 0, 0, 3, 1, 0, 0, 3, 1, kWhite));
    EXPECT_EQ(kBlue, target.At(0, 0));
    EXPECT_EQ(kGreen, target.At(1, 0));
    EXPECT_EQ(kBlue, target.At(2, 0));

    // A null bitmap is refused.
    EXPECT_FALSE(blender.DrawBitmap(nullptr, target.dc(), 0, 0, 3, 1, 0, 0, 3, 1, kWhite));
}

// The darkest channel value in the rectangle.
int Darkest(const MemoryDib& dib, const RECT& r) {
    // Only red is read: black text on white lowers every channel alike. Starting at 255 makes an
    // untouched white area return 255.
    int darkest = 255;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) darkest = std::min<int>(darkest, GetRValue(dib.At(x, y)));
    return darkest;
}

TEST(DrawTextAlphaTest, BlendsBlackTextAtTheConstantAlpha) {
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    const RECT rect = {4, 2, 60, 22};
    struct Row {
        BYTE alpha;
        int darkest;
    } rows[] = {{255, 0}, {128, 127}, {0, 255}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.alpha);
        MemoryDib target(64, 24, kWhite);
        const DcState before = DcState::Of(target.dc());
        EXPECT_TRUE(DrawTextAlpha(target.dc(), rect, row.alpha, L"MWMW", font));
        // Alpha 255 reaches 0, alpha 0 leaves the page white, and alpha 128 blends white halfway:
        // 255 × (255 − 128) / 255 = 127, allowed 3 either way.
        EXPECT_NEAR(row.darkest, Darkest(target, rect), 3);
        EXPECT_EQ(kWhite, target.At(0, 0)) << "nothing outside the rectangle";
        ExpectSameState(before, target.dc());
    }
}

TEST(DrawTextAlphaTest, MeasuringDrawsNothing) {
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    MemoryDib target(64, 24, kWhite);
    const DcState before = DcState::Of(target.dc());
    const wchar_t* text = L"a few words that wrap";
    RECT wide = {0, 0, 1000, 0};
    RECT narrow = {0, 0, 30, 0};
    // Passing a RECT to receive the size makes the call only measure; the height comes back in
    // bottom.
    EXPECT_TRUE(DrawTextAlpha(target.dc(), RECT{0, 0, 64, 24}, 255, text, font, &wide));
    EXPECT_TRUE(DrawTextAlpha(target.dc(), RECT{0, 0, 64, 24}, 255, text, font, &narrow));
    EXPECT_GT(wide.bottom, 0);
    // At 30 pixels the words need more lines than at 1000, so the measured height grows.
    EXPECT_GT(narrow.bottom, wide.bottom) << "word breaks at the given width";
    EXPECT_EQ(255, Darkest(target, RECT{0, 0, 64, 24}));
    ExpectSameState(before, target.dc());
}

// Each frame of a fade blends kept text; whatever changed since the last frame must show, so
// every step leaves the same pixels as a fresh DrawTextAlpha of that frame.
TEST(AlphaTextCacheTest, EachFrameShowsWhatAFreshDrawShows) {
    // A negative height asks for that character height in logical units.
    HFONT small = CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                              L"Tahoma");
    ASSERT_NE(small, nullptr);
    // One cache lives through every step, so each frame after the first can reuse what it kept.
    // Alpha, text, position, size and finally the font change in turn, and each step must still
    // match a fresh draw.
    AlphaTextCache kept;
    struct Step {
        const char* what;
        const wchar_t* text;
        RECT rect;
        BYTE alpha;
        int fontHeight;  // 0: the small font; else that font is made again at this height
    } steps[] = {
        {"first frame", L"MWMW hold", {4, 2, 60, 22}, 255, 0},
        {"fading", L"MWMW hold", {4, 2, 60, 22}, 128, 0},
        {"other text, same box", L"iiii call", {4, 2, 60, 22}, 128, 0},
        {"box moved", L"iiii call", {8, 1, 64, 21}, 200, 0},
        {"box resized", L"iiii call", {4, 2, 40, 24}, 200, 0},
        // Deleted and made again at another size: the handle may come back the same.
        {"font made again", L"iiii call", {4, 2, 40, 24}, 200, -20},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.fontHeight != 0) {
            // If the new handle equals the deleted one, the cached result must still match the new
            // font's drawing.
            DeleteObject(small);
            small = CreateFontW(step.fontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0,
                                0, 0, 0, L"Tahoma");
            ASSERT_NE(small, nullptr);
        }
        // Both targets start blue, so any pixel the kept path draws differently from the fresh
        // path is counted.
        MemoryDib cached(64, 24, kBlue), fresh(64, 24, kBlue);
        const DcState before = DcState::Of(cached.dc());
        EXPECT_TRUE(kept.Draw(cached.dc(), step.rect, step.alpha, step.text, small));
        EXPECT_TRUE(DrawTextAlpha(fresh.dc(), step.rect, step.alpha, step.text, small));
        ExpectSameState(before, cached.dc());
        int differing = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 64; ++x) differing += cached.At(x, y) != fresh.At(x, y);
        EXPECT_EQ(0, differing);
        // Guards against both sides matching because neither drew anything.
        EXPECT_NE(kBlue, fresh.At(step.rect.left + 1, step.rect.top + 1)) << "the step drew";
    }
    DeleteObject(small);
}

}  // namespace
