// Contact cells painted on memory DIBs: a picture kept to its aspect, fitted or cut to the
// square; frames and fills; the logo and figure bitmaps of the install folder; the grow of a
// selected cell; the long press's dots and the hint bubble.
#include <gtest/gtest.h>

#include "bmp_files.h"
#include "colour_tables.h"
#include "dialer_fixture.h"
#include "memory_dib.h"

namespace {

constexpr COLORREF kBack = RGB(10, 20, 30);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);  // figure colour 3 (COLORREF 0x00FFFF)

BmpPixel Opaque(COLORREF c) { return {GetBValue(c), GetGValue(c), GetRValue(c), 255}; }

class CellPaintTest : public DialerTest {
protected:
    void SetUp() override {
        DialerTest::SetUp();
        SetOption(L"Border", 0);
    }

    // A 300 x 200 picture: 50 red columns, 200 green, 50 blue.
    std::wstring WidePicture() {
        const std::wstring path = InstallFile(L"wide.bmp");
        WriteFileBytes(path, BmpBytes(300, 200, 24, [](int x, int) {
                           return Opaque(x < 50 ? kRed : x < 250 ? kGreen : kBlue);
                       }));
        return path;
    }

    ContactEntry& PictureEntry(int fillType) {
        ContactEntry& entry = AddEntry(7, L"Anna");
        entry.SetFillType(fillType);
        entry.SetImageFile(WidePicture(), 0, 0, 100, 100);
        return entry;
    }

    // A text cell with nothing to write, so only its frame and fill show.
    ContactEntry& BlankTextEntry(int fillType, int fillColour) {
        ContactEntry& entry = AddEntry(7, L"");
        entry.SetTitle(L"");
        entry.SetFigure(2);
        entry.SetFillType(fillType);
        entry.SetFillColor(fillColour);
        return entry;
    }
};

TEST_F(CellPaintTest, AWidePictureFillsTheEdgesKeepingItsAspect) {
    MemoryDib dib(100, 100, kBack);
    ContactEntry& entry = PictureEntry(0);
    const DcState before = DcState::Of(dib.dc());
    EXPECT_NE(0, entry.PaintCell(dib.dc(), 0, 0, 100, 100));
    ExpectSameState(before, dib.dc());
    // Inner square (6, 6, 94, 94); the picture 88 x 58 in its middle: (6, 21, 94, 79).
    EXPECT_EQ(300, entry.ImageSize().cx);
    EXPECT_EQ(200, entry.ImageSize().cy);
    ExpectPixels(dib, {{50, 20, kBack}, {50, 21, kGreen}, {50, 78, kGreen}, {50, 79, kBack},
                       {5, 50, kBack}, {6, 50, kRed}, {93, 50, kBlue}, {94, 50, kBack}});
}

TEST_F(CellPaintTest, FitToSquareStretchesAndCutToSquareShowsTheMiddle) {
    const struct {
        int fillType;
        COLORREF left, middle, right;
    } rows[] = {
        {1, kRed, kGreen, kBlue},      // the whole picture in the square shrunk by 1
        {2, kGreen, kGreen, kGreen},   // its centred 200 x 200 part only
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "fill type " << row.fillType);
        MemoryDib dib(100, 100, kBack);
        ContactEntry& entry = PictureEntry(row.fillType);
        entry.PaintCell(dib.dc(), 0, 0, 100, 100);
        ExpectPixels(dib, {{50, 0, kBack}, {0, 50, kBack}, {1, 1, row.left}, {1, 98, row.left},
                           {50, 50, row.middle}, {98, 98, row.right}, {99, 99, kBack}});
    }
}

TEST_F(CellPaintTest, FramesAndFillsByBorderFillAndFillType) {
    const struct {
        DWORD border;
        int fill, fillType;
        COLORREF corner, edge, inside, innerCorner;
    } rows[] = {
        // Rounded for fill type 0: the corner stays as it was.
        {1, 0, 0, kBack, kGreen, kBack, kBack},
        {1, 4, 0, kBack, kGreen, kYellow, kBack},
        {1, 0, 1, kGreen, kGreen, kBack, kBack},
        {1, 4, 2, kGreen, kGreen, kYellow, kYellow},
        {0, 4, 0, kBack, kYellow, kYellow, kBack},
        // Without border a square fill lies 1 pixel inside the cell.
        {0, 4, 1, kBack, kBack, kYellow, kYellow},
        {0, 0, 0, kBack, kBack, kBack, kBack},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "border " << row.border << " fill " << row.fill
                                        << " type " << row.fillType);
        SetOption(L"Border", row.border);
        MemoryDib dib(60, 60, kBack);
        BlankTextEntry(row.fillType, row.fill).PaintCell(dib.dc(), 0, 0, 60, 60);
        ExpectPixels(dib, {{0, 0, row.corner}, {30, 0, row.edge}, {30, 30, row.inside},
                           {1, 1, row.innerCorner}});
    }
}

TEST_F(CellPaintTest, ACoveringPictureTakesNoFillAndASelectedCellNoFrame) {
    SetOption(L"Border", 1);
    MemoryDib dib(100, 100, kBack);
    ContactEntry& entry = PictureEntry(1);
    entry.SetFillColor(4);
    // Selected with the selection fill off: neither frame nor fill.
    entry.PaintAnimated(dib.dc(), 0, 0, 100, 100, true, RGB(200, 0, 200), true);
    EXPECT_EQ(kBack, dib.At(0, 50));
    EXPECT_EQ(kBack, dib.At(1, 50)) << "shrunk by 1 while selected";
    EXPECT_EQ(kRed, dib.At(2, 50));
    // Selected with the fill: the selection colour around it.
    dib.Fill(kBack);
    entry.PaintAnimated(dib.dc(), 0, 0, 100, 100, true, RGB(200, 0, 200), false);
    EXPECT_EQ(RGB(200, 0, 200), dib.At(0, 0));
    EXPECT_EQ(RGB(200, 0, 200), dib.At(1, 50));
    // Unselected: the green frame, no yellow anywhere.
    dib.Fill(kBack);
    entry.PaintAnimated(dib.dc(), 0, 0, 100, 100, false, RGB(200, 0, 200), false);
    ExpectPixels(dib, {{0, 50, kGreen}, {1, 50, kRed}, {50, 50, kGreen}});
}

TEST_F(CellPaintTest, TheLogoAndFiguresComeFromTheInstallFolder) {
    // The logo: 24 bits, its white pixels transparent.
    WriteFileBytes(InstallFile(L"logo128.bmp"), BmpBytes(16, 16, 24, [](int x, int) {
                       return Opaque(x < 8 ? RGB(255, 255, 255) : RGB(128, 0, 64));
                   }));
    // Figure 1: 32 bits, its right half half-transparent.
    WriteFileBytes(InstallFile(L"MovarinDialer_1.bmp"), BmpBytes(16, 16, 32, [](int x, int) {
                       return x < 8 ? BmpPixel{0, 100, 200, 255} : BmpPixel{0, 100, 200, 128};
                   }));
    MemoryDib dib(100, 50, kBack);
    ContactEntry& logo = AddEntry(0, L"Options");
    EXPECT_EQ(1, logo.PaintCell(dib.dc(), 0, 0, 50, 50));
    EXPECT_EQ(kBack, dib.At(10, 25)) << "white is transparent";
    EXPECT_EQ(RGB(128, 0, 64), dib.At(40, 25));

    ContactEntry& figure = AddEntry(7, L"Anna", {{ContactEntry::kPhone, L"1"}});
    figure.SetFigure(9);
    EXPECT_EQ(1, figure.PaintCell(dib.dc(), 50, 0, 100, 50));
    EXPECT_EQ(RGB(200, 100, 0), dib.At(60, 25));
    // Premultiplied before blending: half of the colour over half of the background.
    EXPECT_TRUE(Near(dib.At(90, 25), RGB(105, 60, 15), 2));

    // Read once per entry and path: the files may go.
    DeleteFileW(InstallFile(L"MovarinDialer_1.bmp").c_str());
    dib.Fill(kBack);
    figure.PaintCell(dib.dc(), 50, 0, 100, 50);
    EXPECT_EQ(RGB(200, 100, 0), dib.At(60, 25));
}

TEST_F(CellPaintTest, AMissingFigureDrawsNothingAndIsLookedForAgain) {
    MemoryDib dib(50, 50, kBack);
    ContactEntry& figure = AddEntry(7, L"Anna");
    figure.SetFigure(8);
    EXPECT_EQ(0, figure.PaintFigure(dib.dc(), RECT{0, 0, 50, 50}));
    WriteFileBytes(InstallFile(L"MovarinDialer_0.bmp"),
                   BmpBytes(4, 4, 24, [](int, int) { return Opaque(kBlue); }));
    EXPECT_EQ(1, figure.PaintFigure(dib.dc(), RECT{0, 0, 50, 50}));
    EXPECT_EQ(kBlue, dib.At(25, 25));
}

// A file whose header promises more than it holds draws nothing, where a reader trusting the
// header would copy rows past the end of the file.
TEST_F(CellPaintTest, AMalformedBitmapFileDrawsNothing) {
    std::vector<BYTE> bytes = BmpBytes(16, 16, 32, [](int, int) { return BmpPixel{0, 0, 255, 255}; });
    std::vector<BYTE> longer = bytes;
    longer[22] = 0x00;  // height 16 -> 4096 rows in a file of 16
    longer[23] = 0x10;
    std::vector<BYTE> offset = bytes;
    offset[10] = 0xF0;  // pixels beyond the end of the file
    offset[11] = 0xFF;
    std::vector<BYTE> truncated(bytes.begin(), bytes.begin() + 60);
    const struct {
        const char* name;
        std::vector<BYTE> data;
    } rows[] = {{"height past the end", longer}, {"offset past the end", offset},
                {"truncated", truncated}, {"empty", {}}};
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::wstring name = L"MovarinDialer_" + std::to_wstring(n) + L".bmp";
        WriteFileBytes(InstallFile(name.c_str()), row.data);
        MemoryDib dib(50, 50, kBack);
        ContactEntry& figure = AddEntry(7, L"Anna");
        figure.SetFigure(8 + n++);
        EXPECT_EQ(0, figure.PaintFigure(dib.dc(), RECT{0, 0, 50, 50}));
        EXPECT_EQ(kBack, dib.At(25, 25));
    }
}

TEST_F(CellPaintTest, ATopDownBitmapDrawsUpright) {
    WriteFileBytes(InstallFile(L"logo128.bmp"), BmpBytes(8, 8, 24, [](int, int y) {
                       return Opaque(y < 4 ? kRed : kGreen);
                   }, true));
    MemoryDib dib(40, 40, kBack);
    AddEntry(0, L"Options").PaintFigure(dib.dc(), RECT{0, 0, 40, 40});
    EXPECT_EQ(kRed, dib.At(20, 5));
    EXPECT_EQ(kGreen, dib.At(20, 35));
}

TEST_F(CellPaintTest, TheGrowRunsByAFifteenthAndEndsInTheTapState) {
    MemoryDib dib(48, 48, kBack);
    ContactEntry& entry = BlankTextEntry(1, 4);
    entry.RestartGrow();
    std::vector<int> grows;
    for (int i = 0; i < 14; ++i) {
        entry.PaintAnimated(dib.dc(), 0, 0, 48, 48, true, kBack, false);
        grows.push_back(entry.Grow());
    }
    EXPECT_EQ((std::vector<int>{5, 9, 13, 17, 21, 25, 29, 33, 37, 41, 45, 48, 0, 0}), grows);
    EXPECT_EQ(clock_, entry.TapTick());
}

TEST_F(CellPaintTest, TextCellsGrowFromTheBottomAndPictureCellsFromTheCentre) {
    MemoryDib text(48, 48, kBack), picture(48, 48, kBack);
    ContactEntry& textEntry = BlankTextEntry(1, 4);
    ContactEntry& pictureEntry = PictureEntry(1);
    for (ContactEntry* entry : {&textEntry, &pictureEntry}) {
        entry->RestartGrow();
        HDC dc = entry == &textEntry ? text.dc() : picture.dc();
        // 1 -> 5 -> 9 -> 13 -> 17 -> 21
        for (int i = 0; i < 5; ++i) entry->PaintAnimated(dc, 0, 0, 48, 48, false, kBack, false);
        ASSERT_EQ(21, entry->Grow());
    }
    // The bottom 21 rows, the fill 1 pixel inside them.
    ExpectPixels(text, {{24, 27, kBack}, {24, 29, kYellow}, {2, 46, kYellow}});
    // A centred square of 20: (14, 14, 34, 34).
    ExpectPixels(picture, {{24, 13, kBack}, {13, 24, kBack}, {24, 24, kGreen}, {24, 40, kBack}});
}

TEST_F(CellPaintTest, HoldDotsRingClockwiseFromTheTop) {
    MemoryDib dib(45, 45, kBack);
    ContactEntry& entry = AddEntry(7, L"Anna");
    entry.SetRect({0, 0, 45, 45});
    const DcState before = DcState::Of(dib.dc());
    entry.PaintHoldDots(dib.dc(), 4);
    ExpectSameState(before, dib.dc());
    // Step 6, radius 4, around (22, 22): top, top right, right, bottom right.
    const COLORREF dot = RGB(0x32, 0x32, 0xFF);
    ExpectPixels(dib, {{22, 4, dot}, {34, 10, dot}, {40, 22, dot}, {34, 34, dot}});
    EXPECT_EQ(kBack, dib.At(22, 40)) << "the fifth dot is not drawn";
    EXPECT_EQ(kBack, dib.At(22, 22));
    for (int count : {0, 10}) {
        MemoryDib other(45, 45, kBack);
        entry.PaintHoldDots(other.dc(), count);
        EXPECT_EQ(kBack, other.At(22, 4)) << count << " dots";
    }
}

TEST_F(CellPaintTest, TheHintIsBlackOnWhiteBlendedAndMeasuredInTheListFont) {
    MemoryDib dib(120, 40, kBack);
    ContactEntry& entry = AddEntry(7, L"Anna");
    RECT measured = {0, 0, 120, 40};
    entry.PaintHint(dib.dc(), 0, 0, 120, 40, 255, &measured, L"Click again or hold for menu");
    EXPECT_EQ(kBack, dib.At(60, 20)) << "measuring draws nothing";
    EXPECT_LE(measured.right, 120);
    EXPECT_GT(measured.bottom, 13) << "wrapped onto two lines at 8 points";

    entry.PaintHint(dib.dc(), 0, 0, 120, 40, 255, nullptr, L"A");
    EXPECT_EQ(RGB(255, 255, 255), dib.At(110, 35));
    dib.Fill(kBack);
    entry.PaintHint(dib.dc(), 0, 0, 120, 40, 128, nullptr, L"A");
    EXPECT_TRUE(Near(dib.At(110, 35), RGB(133, 138, 143), 2));
}

TEST_F(CellPaintTest, TextIsNotWrittenIntoCellsOfTwentyPixelsOrLess) {
    ContactEntry& entry = AddEntry(7, L"WWWW");
    for (int width : {20, 21}) {
        MemoryDib dib(width, 30, kBack);
        entry.PaintText(dib.dc(), RECT{0, 0, width, 30}, RGB(255, 255, 255), L"WWWW");
        int written = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < width; ++x) written += dib.At(x, y) != kBack;
        if (width == 20) EXPECT_EQ(0, written);
        else EXPECT_GT(written, 0);
    }
}

}  // namespace
