// BMP reading of the image pack's entries, standard images drawn from a real pack, and the
// indicator overlay, checked pixel by pixel on a memory DIB.
#include <gtest/gtest.h>

#include "archive_fixtures.h"
#include "bmp_files.h"
#include "bmp_reader.h"
#include "device_state/device_section.h"
#include "item_drawing.h"
#include "item_images.h"
#include "item_store.h"
#include "memory_dib.h"
#include "registry_sandbox.h"
#include "resident_peak.h"

namespace {

void Put32(Bytes& b, size_t at, DWORD v) {
    for (int i = 0; i < 4; ++i) b[at + i] = BYTE(v >> (8 * i));
}

// A BMP file of `bits` depth; the first pixel row in the file is `firstRow` (BGRA), the rest
// `otherRows`. Negative height: top-down.
Bytes Bmp(int width, int height, int bits, DWORD firstRow, DWORD otherRows) {
    const int rows = height < 0 ? -height : height;
    const size_t stride = ((size_t(width) * bits + 31) / 32) * 4;
    Bytes b(54 + stride * rows, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, DWORD(b.size()));
    Put32(b, 10, 54);
    Put32(b, 14, 40);
    Put32(b, 18, DWORD(width));
    Put32(b, 22, DWORD(height));
    b[26] = 1;
    b[28] = BYTE(bits);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < width; ++x) {
            const DWORD p = y == 0 ? firstRow : otherRows;
            BYTE* at = &b[54 + y * stride + x * (bits / 8)];
            for (int c = 0; c < bits / 8; ++c) at[c] = BYTE(p >> (8 * c));
        }
    return b;
}

// The top-left pixel of a bitmap drawn upright, as 0x00RRGGBB.
DWORD TopLeft(HBITMAP bitmap, int width, int height) {
    MemoryDib dib(width, height, RGB(0, 0, 0));
    raii::UniqueMemDC src(CreateCompatibleDC(dib.dc()));
    HGDIOBJ old = SelectObject(src.get(), bitmap);
    BitBlt(dib.dc(), 0, 0, width, height, src.get(), 0, 0, SRCCOPY);
    SelectObject(src.get(), old);
    const COLORREF c = dib.At(0, 0);
    return GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c);
}

TEST(BmpReader, RowsComeOutUprightAndAlphaPremultiplied) {
    // Bottom-up: the file's first row is the bottom one.
    BmpImage up = ReadBmp(Bmp(4, 3, 32, 0xFF0000FF, 0xFF00FF00).data(), Bmp(4, 3, 32, 0, 0).size());
    ASSERT_TRUE(up.bitmap);
    EXPECT_EQ(4, up.width);
    EXPECT_EQ(3, up.height);
    EXPECT_EQ(0x00FF00u, TopLeft(up.bitmap.get(), 4, 3));
    const Bytes down = Bmp(4, -3, 32, 0xFF0000FF, 0xFF00FF00);
    BmpImage top = ReadBmp(down.data(), down.size());
    ASSERT_TRUE(top.bitmap);
    EXPECT_EQ(3, top.height);
    EXPECT_EQ(0x0000FFu, TopLeft(top.bitmap.get(), 4, 3));
    // Half-transparent white is stored premultiplied.
    const Bytes half = Bmp(1, 1, 32, 0x80FFFFFF, 0);
    BmpImage premultiplied = ReadBmp(half.data(), half.size());
    ASSERT_TRUE(premultiplied.bitmap);
    DIBSECTION section{};
    ASSERT_TRUE(GetObjectW(premultiplied.bitmap.get(), sizeof(section), &section));
    EXPECT_EQ(0x80808080u, *static_cast<DWORD*>(section.dsBm.bmBits));
    // 24-bit files keep their colours.
    const Bytes rgb = Bmp(3, 2, 24, 0x112233, 0x445566);
    BmpImage deep = ReadBmp(rgb.data(), rgb.size());
    ASSERT_TRUE(deep.bitmap);
    EXPECT_EQ(0x445566u, TopLeft(deep.bitmap.get(), 3, 2));
}

// A slot keeps only the picture's top-left corner, whichever way the file's rows run.
TEST(BmpReader, KeepsTheTopLeftCornerForASlot) {
    // Each pixel tells its place: red is x, green is y.
    const PixelAt place = [](int x, int y) { return BmpPixel{0, BYTE(y * 40), BYTE(x * 40), 255}; };
    struct Row {
        const char* what;
        int bits;
        bool topDown;
    } rows[] = {{"bottom-up, 32 bits", 32, false}, {"top-down, 32 bits", 32, true},
                {"bottom-up, 24 bits", 24, false}, {"top-down, 24 bits", 24, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const Bytes file = BmpBytes(6, 5, r.bits, place, r.topDown);
        const BmpImage kept = ReadBmp(file.data(), file.size(), 3);
        ASSERT_TRUE(kept.bitmap);
        EXPECT_EQ(3, kept.width);
        EXPECT_EQ(3, kept.height);
        MemoryDib dib(3, 3, RGB(0, 0, 0));
        raii::UniqueMemDC source(CreateCompatibleDC(dib.dc()));
        HGDIOBJ old = SelectObject(source.get(), kept.bitmap.get());
        BitBlt(dib.dc(), 0, 0, 3, 3, source.get(), 0, 0, SRCCOPY);
        SelectObject(source.get(), old);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(RGB(x * 40, y * 40, 0), dib.At(x, y)) << x << "," << y;
    }
}

TEST(BmpReader, MalformedFilesGiveNothing) {
    const Bytes good = Bmp(8, 8, 32, 0xFF000000, 0xFF000000);
    struct Row {
        const char* what;
        size_t at;  // where a 32-bit value is put; SIZE_MAX: cut the file instead
        DWORD value;
        size_t keep;
    } rows[] = {
        {"cut inside the pixels", SIZE_MAX, 0, good.size() - 1},
        {"cut inside the header", SIZE_MAX, 0, 30},
        {"empty", SIZE_MAX, 0, 0},
        {"pixel offset past the end", 10, 0xFFFFFFF0, 0},
        {"pixel offset inside the header", 10, 20, 0},
        {"header size past the end", 14, 0x7FFFFFFF, 0},
        {"height beyond the data", 22, 9, 0},
        {"huge height", 22, 0x7FFFFFFF, 0},
        {"most negative height", 22, 0x80000000, 0},
        {"zero width", 18, 0, 0},
        {"negative width", 18, 0xFFFFFFF8, 0},
        {"compressed", 30, BI_RLE8, 0},
        {"odd depth", 28, 0x00010007, 0},  // planes 1 stays, bits 7
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Bytes bad = good;
        if (r.at == SIZE_MAX)
            bad.resize(r.keep);
        else
            Put32(bad, r.at, r.value);
        // Exactly as long as the data: anything read past it would be outside the vector.
        Bytes exact(bad);
        EXPECT_FALSE(ReadBmp(exact.empty() ? nullptr : exact.data(), exact.size()).bitmap);
    }
    EXPECT_TRUE(ReadBmp(good.data(), good.size()).bitmap);
}

// The first pixel of a bitmap's bits as stored (premultiplied 0xAARRGGBB).
DWORD FirstPixel(HBITMAP bitmap) {
    DIBSECTION section{};
    if (!GetObjectW(bitmap, sizeof(section), &section) || !section.dsBm.bmBits) return 0xDEADBEEF;
    return *static_cast<const DWORD*>(section.dsBm.bmBits);
}

// 32-bit files that describe their pixels by masks, as tools save BMPs with alpha.
TEST(BmpReader, BitFieldFilesReadThroughTheirMasks) {
    BmpLayout v5;
    v5.bitFields = true;
    v5.headerSize = 124;
    BmpLayout threeMasks;  // 40-byte header, the masks after it, no alpha mask
    threeMasks.bitFields = true;
    BmpLayout rgba = v5;
    rgba.headerSize = 56;
    rgba.red = 0xFF000000;
    rgba.green = 0x00FF0000;
    rgba.blue = 0x0000FF00;
    rgba.alpha = 0x000000FF;
    BmpLayout wide = v5;  // 10 bits per colour, 2 of alpha
    wide.red = 0x3FF00000;
    wide.green = 0x000FFC00;
    wide.blue = 0x000003FF;
    wide.alpha = 0xC0000000;
    struct Row {
        const char* what;
        BmpLayout layout;
        DWORD argb;
        DWORD stored;  // premultiplied
    } rows[] = {
        {"ARGB masks in a V5 header", v5, 0x80FFFFFF, 0x80808080},
        {"three masks after the header: opaque", threeMasks, 0x00123456, 0xFF123456},
        {"RGBA order", rgba, 0xFF112233, 0xFF112233},
        {"channels wider and narrower than a byte", wide, 0xFFFF00FF, 0xFFFF00FF},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const Bytes file = SolidBmp(3, 2, r.argb, r.layout);
        BmpImage image = ReadBmp(file.data(), file.size());
        ASSERT_TRUE(image.bitmap);
        EXPECT_EQ(3, image.width);
        EXPECT_EQ(2, image.height);
        EXPECT_EQ(r.stored, FirstPixel(image.bitmap.get()));
    }

    struct Bad {
        const char* what;
        size_t at;  // where a 32-bit value is put; SIZE_MAX: cut the file instead
        DWORD value;
        size_t keep;
    } bad[] = {
        {"masks cut off after the header", SIZE_MAX, 0, 14 + 40 + 8},
        {"a mask of two runs", 54, 0x00FF00FF, 0},
        {"no green mask", 58, 0, 0},
        {"a header too short to hold the masks", 14, 44, 0},
        {"24 bits with masks", 28, 0x00030018, 0},  // bits 24, compression BI_BITFIELDS kept
    };
    const Bytes good = SolidBmp(4, 4, 0xFF000000, threeMasks);
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        Bytes file = good;
        if (b.at == SIZE_MAX)
            file.resize(b.keep);
        else
            Put32(file, b.at, b.value);
        EXPECT_FALSE(ReadBmp(file.data(), file.size()).bitmap);
    }
    EXPECT_TRUE(ReadBmp(good.data(), good.size()).bitmap);
}

class ItemDrawingTest : public testing::Test {
protected:
    void SetUp() override {
        testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\MovarinLauncher");
        device::Section(L"Sound").Clear();
    }
};

TEST_F(ItemDrawingTest, StandardImageFromARealPack) {
    ScratchFolder folder;
    WriteZip(folder.Path(L"std.tgl"),
             {{"std_sup_32_1.bmp", Bmp(32, 32, 32, 0xFFFF0000, 0xFFFF0000), true},
              {"std_sup_64_1.bmp", Bmp(64, 64, 32, 0xFF00FF00, 0xFF00FF00), false}});
    testreg::WriteString(HKEY_CURRENT_USER, L"Software\\MovarinLauncher\\Launcher",
                         L"InstallFolder", folder.path());
    ItemStore store;
    LauncherItem up(kKindVolumeUp, L"MovarinSoundLevelUp", L"t", L"", L"", &store);
    ASSERT_TRUE(store.Blender().Available()) << "AlphaBlend of the stand-in CoreDll";

    // A 20-pixel cell takes the 32-pixel entry, scaled down.
    MemoryDib small(24, 24);
    DrawItem(up, small.dc(), RECT{0, 0, 24, 24}, 2, OverlayFont(), true, false);
    EXPECT_EQ(RGB(0xFF, 0, 0), small.At(10, 10));
    EXPECT_EQ(RGB(0, 0, 0xFF), small.At(0, 0)) << "the inset stays untouched";
    // A 100-pixel cell takes the 64-pixel entry.
    MemoryDib large(100, 100);
    DrawItem(up, large.dc(), RECT{0, 0, 100, 100}, 0, OverlayFont(), true, false);
    EXPECT_EQ(RGB(0, 0xFF, 0), large.At(50, 50));
    EXPECT_EQ(2u, store.Images().size());

    // A missing entry draws nothing; a cell of 7 pixels draws nothing.
    LauncherItem down(kKindVolumeDown, L"MovarinSoundLevelDown", L"t", L"", L"", &store);
    MemoryDib none(40, 40);
    DrawItem(down, none.dc(), RECT{0, 0, 40, 40}, 0, OverlayFont(), true, false);
    DrawItem(up, none.dc(), RECT{0, 0, 7, 40}, 0, OverlayFont(), true, false);
    EXPECT_EQ(RGB(0, 0, 0xFF), none.At(20, 20));
}

// A pack entry that states more bytes than any bitmap can hold is refused before it is
// inflated: the item draws without it, and its drawing takes no memory for the entry. The
// entry is a good image followed by zeros (bytes a bitmap file may carry); the archive's other
// entry of random bytes gives it a size for which the entry's is plausible.
TEST_F(ItemDrawingTest, AnEntryLargerThanAnyBitmapIsRefusedBeforeItIsInflated) {
    // More than a 4096 x 4096 bitmap of 32 bits, the largest the reader takes.
    constexpr size_t kEntryBytes = 68 * 1024 * 1024;
    ScratchFolder folder;
    {
        Bytes huge = Bmp(32, 32, 32, 0xFFFF0000, 0xFFFF0000);
        huge.resize(kEntryBytes);
        Bytes noise(256 * 1024);
        DWORD seed = 12345;
        for (BYTE& b : noise) b = BYTE((seed = seed * 1103515245 + 12345) >> 16);
        WriteZip(folder.Path(L"std.tgl"),
                 {{"std_sup_32_1.bmp", std::move(huge), true}, {"noise.bin", noise, false}});
    }
    testreg::WriteString(HKEY_CURRENT_USER, L"Software\\MovarinLauncher\\Launcher",
                         L"InstallFolder", folder.path());
    ItemStore store;
    LauncherItem up(kKindVolumeUp, L"MovarinSoundLevelUp", L"t", L"", L"", &store);
    ASSERT_TRUE(store.Blender().Available());

    MemoryDib dib(24, 24);
    ResidentPeakWatch memory;
    ASSERT_TRUE(memory.Watching());
    DrawItem(up, dib.dc(), RECT{0, 0, 24, 24}, 2, OverlayFont(), true, false);
    EXPECT_EQ(RGB(0, 0, 0xFF), dib.At(10, 10)) << "no image drawn";
    EXPECT_LT(memory.Growth(), SIZE_T(8) << 20) << "bytes taken at most while drawing";
}

// A standard image is drawn at its slot's size (16, 32 or 64 pixels) from the image's top-left
// corner: an image far larger than its slot (beyond twice its side) is refused before a byte of
// it is inflated or read, and one up to twice its side is kept at the slot's size. So an image
// costs what its slot shows, in a ZIP pack (where 64 MB of pixels take 64 KB), a tbl pack or a
// loose file beside an empty pack.
TEST_F(ItemDrawingTest, AStandardImageCostsWhatItsSlotShows) {
    enum class Where { kZip, kTbl, kLoose };
    // Green where the slot's corner lies, red elsewhere.
    const auto cornerBmp = [](int side) {
        return BmpBytes(side, side, 32, [](int x, int y) {
            return x < 32 && y < 32 ? BmpPixel{0, 0xFF, 0, 0xFF} : BmpPixel{0, 0, 0xFF, 0xFF};
        });
    };
    struct Row {
        const char* what;
        Where where;
        int side;
        COLORREF centre;
    } rows[] = {
        {"a ZIP entry of 4096 pixels", Where::kZip, 4096, RGB(0, 0, 0xFF)},
        {"a tbl entry of 2048 pixels", Where::kTbl, 2048, RGB(0, 0, 0xFF)},
        {"a loose file of 2048 pixels", Where::kLoose, 2048, RGB(0, 0, 0xFF)},
        {"a ZIP entry of 64 pixels, its corner drawn", Where::kZip, 64, RGB(0, 0xFF, 0)},
        {"a loose file of 64 pixels, its corner drawn", Where::kLoose, 64, RGB(0, 0xFF, 0)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ScratchFolder folder;
        {
            Bytes image = r.side > 64 ? SolidBmp(r.side, r.side, 0xFF00FF00) : cornerBmp(r.side);
            if (r.where == Where::kZip)
                WriteZip(folder.Path(L"std.tgl"), {{"std_sup_32_1.bmp", std::move(image), true}});
            else if (r.where == Where::kTbl)
                WriteBytes(folder.Path(L"std.tgl"),
                           MakeTblPack({{"std_sup_32_1.bmp", std::move(image)}}).bytes);
            else
                WriteBytes(folder.Path(L"std_sup_32_1.bmp"), image);
        }
        testreg::WriteString(HKEY_CURRENT_USER, L"Software\\MovarinLauncher\\Launcher",
                             L"InstallFolder", folder.path());
        ItemStore store;
        LauncherItem up(kKindVolumeUp, L"MovarinSoundLevelUp", L"t", L"", L"", &store);
        MemoryDib dib(24, 24);
        ResidentPeakWatch memory;
        ASSERT_TRUE(memory.Watching());
        DrawItem(up, dib.dc(), RECT{0, 0, 24, 24}, 2, OverlayFont(), true, false);
        EXPECT_EQ(r.centre, dib.At(10, 10));
        EXPECT_LT(memory.Growth(), SIZE_T(8) << 20) << "bytes taken at most while drawing";
        ASSERT_EQ(1u, store.Images().size());
        if (const HBITMAP kept = store.Images().begin()->second.get()) {
            BITMAP bitmap{};
            ASSERT_TRUE(GetObjectW(kept, sizeof(bitmap), &bitmap));
            EXPECT_EQ(32, bitmap.bmWidth);
            EXPECT_EQ(32, bitmap.bmHeight);
        }
    }
}

// Standard images come from the install folder only: a file of an entry's name in the folder
// the home screen was started from is never drawn, one beside a pack that holds nothing is.
TEST_F(ItemDrawingTest, LooseStandardImagesComeFromTheInstallFolderOnly) {
    ScratchFolder here, install;
    WriteBytes(here.Path(L"std_sup_32_1.bmp"), Bmp(32, 32, 32, 0xFFFF0000, 0xFFFF0000));
    wchar_t previous[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(here.path().c_str()));
    struct Row {
        const char* what;
        bool installFolder;
        bool looseFile;
        COLORREF centre;
    } rows[] = {
        {"no install folder", false, false, RGB(0, 0, 0xFF)},
        {"an install folder without the image", true, false, RGB(0, 0, 0xFF)},
        {"the image beside the pack's place", true, true, RGB(0, 0xFF, 0)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\MovarinLauncher");
        if (r.installFolder)
            testreg::WriteString(HKEY_CURRENT_USER, L"Software\\MovarinLauncher\\Launcher",
                                 L"InstallFolder", install.path());
        DeleteFileW(install.Path(L"std_sup_32_1.bmp").c_str());
        if (r.looseFile)
            WriteBytes(install.Path(L"std_sup_32_1.bmp"), Bmp(32, 32, 32, 0xFF00FF00, 0xFF00FF00));
        ItemStore store;
        LauncherItem up(kKindVolumeUp, L"MovarinSoundLevelUp", L"t", L"", L"", &store);
        MemoryDib dib(24, 24);
        DrawItem(up, dib.dc(), RECT{0, 0, 24, 24}, 2, OverlayFont(), true, false);
        EXPECT_EQ(r.centre, dib.At(10, 10));
    }
    SetCurrentDirectoryW(previous);
}

// A standard image that is missing is looked for once per store: repaints do not open the
// pack again. The store made after the settings change looks again.
TEST_F(ItemDrawingTest, AMissingStandardImageIsRememberedUntilTheStoreIsMadeAgain) {
    ScratchFolder folder;
    testreg::WriteString(HKEY_CURRENT_USER, L"Software\\MovarinLauncher\\Launcher",
                         L"InstallFolder", folder.path());
    auto draw = [](ItemStore& store) {
        LauncherItem up(kKindVolumeUp, L"MovarinSoundLevelUp", L"t", L"", L"", &store);
        MemoryDib dib(24, 24);
        DrawItem(up, dib.dc(), RECT{0, 0, 24, 24}, 2, OverlayFont(), true, false);
        return dib.At(10, 10);
    };
    ItemStore store;
    EXPECT_EQ(RGB(0, 0, 0xFF), draw(store));
    // The pack arrives meanwhile: the repaints of this store still draw nothing, which shows
    // that they did not look for it.
    WriteZip(folder.Path(L"std.tgl"),
             {{"std_sup_32_1.bmp", Bmp(32, 32, 32, 0xFFFF0000, 0xFFFF0000), true}});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(RGB(0, 0, 0xFF), draw(store)) << i;
    ItemStore reloaded;
    EXPECT_EQ(RGB(0xFF, 0, 0), draw(reloaded));
}

// A pack whose images were saved with their masks draws them, rather than the item's icon.
TEST_F(ItemDrawingTest, BitFieldImagesOfAPackAreDrawn) {
    BmpLayout v5;
    v5.bitFields = true;
    v5.headerSize = 124;
    ScratchFolder folder;
    WriteZip(folder.Path(L"std.tgl"),
             {{"std_sup_32_1.bmp", SolidBmp(32, 32, 0xFFFF0000, v5), true}});
    testreg::WriteString(HKEY_CURRENT_USER, L"Software\\MovarinLauncher\\Launcher",
                         L"InstallFolder", folder.path());
    ItemStore store;
    LauncherItem up(kKindVolumeUp, L"MovarinSoundLevelUp", L"t", L"", L"", &store);
    MemoryDib dib(24, 24);
    DrawItem(up, dib.dc(), RECT{0, 0, 24, 24}, 2, OverlayFont(), true, false);
    EXPECT_EQ(RGB(0xFF, 0, 0), dib.At(10, 10));
}

// The item's own image file goes through the imaging factory; pixels within 5 of the colour
// key in every channel come out transparent.
TEST_F(ItemDrawingTest, ImageFileWithNearKeyPixelsTransparent) {
    raii::ComInit com(COINIT_APARTMENTTHREADED);
    ScratchFolder folder;
    const std::wstring file = folder.Path(L"own.bmp");
    // Bottom row near the key (F3 0A 8D), the rest red.
    WriteBytes(file, Bmp(8, 8, 24, 0xF30A8D, 0xFF0000));
    ItemStore store;
    LauncherItem item(kKindProgram, L"\\x.exe", L"t", file, L"", &store);
    EntryImage holder;
    MemoryDib dib(8, 8);
    DrawItem(item, dib.dc(), RECT{0, 0, 8, 8}, 0, OverlayFont(), true, false, &holder);
    ASSERT_TRUE(holder.image) << "decoded once and kept";
    EXPECT_EQ(RGB(0xFF, 0, 0), dib.At(3, 0));
    EXPECT_EQ(RGB(0, 0, 0xFF), dib.At(3, 7));

    // A file that cannot be decoded draws nothing for a kind without a standard image.
    WriteBytes(file, BytesOf("not an image"));
    item.SetIcon(folder.Path(L"other.bmp"));
    MemoryDib none(8, 8);
    DrawItem(item, none.dc(), RECT{0, 0, 8, 8}, 0, OverlayFont(), true, false, &holder);
    EXPECT_FALSE(holder.image);
    EXPECT_EQ(RGB(0, 0, 0xFF), none.At(3, 3));
}

TEST_F(ItemDrawingTest, LevelOverlayAtTheCellsBottom) {
    device::Section(L"Sound").WriteDword(L"WaveOutVolume", 0x80008000);  // 50 %
    ItemStore store;
    LauncherItem down(kKindVolumeDown, L"MovarinSoundLevelDown", L"t", L"", L"", &store);
    MemoryDib dib(40, 40);
    raii::UniqueFont font(CreateFontW(-10, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma"));
    DrawItem(down, dib.dc(), RECT{0, 0, 40, 40}, 0, OverlayFont{font.get(), -10}, false, false);
    // The strip is the bottom 10 rows; the bar fills its lower half.
    EXPECT_EQ(RGB(168, 239, 29), dib.At(5, 37));   // green up to half the width
    EXPECT_EQ(RGB(255, 50, 50), dib.At(30, 37));   // red beyond it
    EXPECT_EQ(RGB(0, 0, 0xFF), dib.At(0, 37));     // one pixel free at each end
    EXPECT_EQ(RGB(0, 0, 0xFF), dib.At(39, 37));
    EXPECT_EQ(RGB(0, 0, 0xFF), dib.At(20, 32)) << "the strip's upper half stays clear";
    EXPECT_EQ(RGB(0, 0, 0xFF), dib.At(20, 10));

    // Without the overlay flag nothing is added.
    MemoryDib plain(40, 40);
    DrawItem(down, plain.dc(), RECT{0, 0, 40, 40}, 0, OverlayFont{font.get(), -10}, true, false);
    EXPECT_EQ(RGB(0, 0, 0xFF), plain.At(5, 37));
}

TEST_F(ItemDrawingTest, ImageNamesByState) {
    device::Section power(L"Power");
    struct Row {
        DWORD percent, ac;
        const wchar_t* name;
    } rows[] = {{100, 0, L"bat-100"}, {79, 0, L"bat-75"}, {30, 0, L"bat-50"}, {29, 0, L"bat-0"},
                {255, 0, L"bat-0"},   {20, 1, L"bat-charge"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.percent);
        power.WriteDword(L"BatteryLifePercent", r.percent);
        power.WriteDword(L"ACLineStatus", r.ac);
        LauncherItem battery(kKindBattery, L"b", L"t", L"", L"", nullptr);
        std::wstring name;
        ASSERT_TRUE(ImageNameForState(battery, name));
        EXPECT_EQ(r.name, name);
    }
    LauncherItem folder(kKindFolder, L"\\x", L"t", L"", L"", nullptr);
    LauncherItem program(kKindProgram, L"\\x.exe", L"t", L"", L"", nullptr);
    LauncherItem setup(kKindProgram, kSetupItemFile, L"t", L"", L"", nullptr);
    std::wstring name = L"unchanged";
    EXPECT_TRUE(ImageNameForState(folder, name));
    EXPECT_EQ(L"", name);
    EXPECT_FALSE(ImageNameForState(program, name));
    EXPECT_TRUE(DefaultImageName(setup, name));
    EXPECT_EQ(L"logo_lanch", name);
    EXPECT_EQ(16, StdImageSize(16));
    EXPECT_EQ(32, StdImageSize(20));
    EXPECT_EQ(64, StdImageSize(100));
}

}  // namespace
