// A picture of a row for a person to look at, written beside the test program as
// dialer_row.png: a photo, a figure bitmap, a name in colour, the logo, and the selected cell
// with its hint. A few pixels prove each is there.
#include <gtest/gtest.h>

#include "bmp_files.h"
#include "png_writer.h"
#include "row_fixture.h"

namespace {

class RowPictureTest : public RowTest {
protected:
    bool WritePicture(const MemoryDib& dib, const wchar_t* name) {
        PixelBuffer image;
        image.width = dib.width();
        image.height = dib.height();
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const COLORREF c = dib.At(x, y);
                image.pixels.push_back(DWORD(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c));
            }
        wchar_t self[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        std::wstring folder = self;
        folder.erase(folder.find_last_of(L'\\') + 1);
        return WritePng((folder + name).c_str(), image);
    }
};

TEST_F(RowPictureTest, PhotoFigureColouredTextLogoAndTheSelectedCellWithItsHint) {
    SetRowLook(48, 6, 6, kAlignLeft);
    SetOption(L"Border", 8);
    // A photo: sky over grass.
    WriteFileBytes(InstallFile(L"photo.bmp"), BmpBytes(60, 40, 24, [](int, int y) {
                       return y < 20 ? BmpPixel{235, 180, 120, 255} : BmpPixel{40, 160, 60, 255};
                   }));
    // Figure 0: an orange disc with a soft edge.
    WriteFileBytes(InstallFile(L"MovarinDialer_0.bmp"), BmpBytes(32, 32, 32, [](int x, int y) {
                       const int d2 = (x - 16) * (x - 16) + (y - 16) * (y - 16);
                       const BYTE a = d2 < 144 ? 255 : d2 < 225 ? 128 : 0;
                       return BmpPixel{0, 140, 255, a};
                   }));
    // The logo: a blue square on white, which is transparent.
    WriteFileBytes(InstallFile(L"logo128.bmp"), BmpBytes(32, 32, 24, [](int x, int y) {
                       const bool inside = x > 6 && x < 26 && y > 6 && y < 26;
                       return inside ? BmpPixel{200, 80, 20, 255} : BmpPixel{255, 255, 255, 255};
                   }));

    SpeedDialRow& row = MakeRow(5);
    ContactEntry& photo = *grid_->EntryAt(0);
    photo.SetFillType(2);
    photo.SetImageFile(InstallFile(L"photo.bmp"), 1, 1, 47, 47);
    grid_->EntryAt(1)->SetFigure(8);
    ContactEntry& text = *grid_->EntryAt(2);
    text.SetFigure(3);  // yellow
    text.SetName(L"Anna Lee");
    grid_->EntryAt(3)->SetContactId(0);
    grid_->EntryAt(3)->SetFigure(kPictureFigure);
    ContactEntry& selected = *grid_->EntryAt(4);
    selected.SetName(L"Bert");
    selected.SetFillColor(5);

    grid_->SetHighlightColour(RGB(40, 90, 200));
    // Wide enough that every cell lies in its left half: the hint goes right of the selection.
    MemoryDib dib(600, 52, RGB(16, 32, 48));
    surface_.reset();
    row.Paint(dib.dc(), 0, 0, 600, 52, true);
    // A tap on the last cell selects it; its grow ends and the hint stays.
    row.OnInput(4 * 54 + 10, 20, WM_LBUTTONDOWN);
    row.OnInput(4 * 54 + 10, 20, WM_LBUTTONUP);
    for (int i = 0; i < 14; ++i) row.Paint(dib.dc(), 0, 0, 600, 52, true);
    ASSERT_EQ(4, grid_->GetCurrent());
    dib.Fill(RGB(16, 32, 48));
    row.Paint(dib.dc(), 0, 0, 600, 52, true);
    EXPECT_TRUE(WritePicture(dib, L"dialer_row.png"));

    EXPECT_EQ(RGB(120, 180, 235), dib.At(24, 10)) << "the photo's sky";
    EXPECT_EQ(RGB(60, 160, 40), dib.At(24, 40)) << "its grass";
    EXPECT_EQ(RGB(255, 140, 0), dib.At(54 + 24, 24)) << "the figure";
    EXPECT_EQ(RGB(20, 80, 200), dib.At(3 * 54 + 24, 24)) << "the logo";
    EXPECT_EQ(RGB(40, 90, 200), dib.At(4 * 54 + 24, 2)) << "the selected cell's highlight";
    int yellow = 0, white = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 108; x < 156; ++x) yellow += dib.At(x, y) == RGB(255, 255, 0);
        for (int x = 272; x < 600; ++x) white += dib.At(x, y) == RGB(255, 255, 255);
    }
    EXPECT_GT(yellow, 20) << "the name in yellow";
    EXPECT_GT(white, 300) << "the hint beside the selected cell";
}

}  // namespace
