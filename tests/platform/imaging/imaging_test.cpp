// The imaging factory's stand-in: images from a file and from a stream, their size and
// physical size, thumbnails that keep their source's physical size and take a source rectangle
// in it, and the count of decodes.
#include <gtest/gtest.h>
#include <shlwapi.h>

#include "bmp_files.h"
#include "screen/imaging.h"
#include "memory_dib.h"
#include "owners/raii.h"

namespace {

// The three colours of WidePicture, compared below with what a draw leaves in a MemoryDib.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Full alpha is given, but at the 24 bits WidePicture uses, BmpBytes writes only blue, green and
// red.
BmpPixel Opaque(COLORREF c) { return {GetBValue(c), GetGValue(c), GetRValue(c), 255}; }

// 300 x 200: 50 red columns, 200 green, 50 blue.
std::vector<BYTE> WidePicture() {
    // Columns 0 to 49 are red, 50 to 249 green and 250 to 299 blue, the same in every row.
    return BmpBytes(300, 200, 24, [](int x, int) {
        return Opaque(x < 50 ? kRed : x < 250 ? kGreen : kBlue);
    });
}

class ImagingTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(S_OK, CeCreateImagingFactory(CLSID_ImagingFactory, IID_IImagingFactory,
                                               factory_.put_void()));
    }
    // Declared before factory_, so factory_ is destroyed, and the factory released, before com_
    // is.
    raii::ComInit com_{COINIT_APARTMENTTHREADED};
    raii::ComPtr<IImagingFactory> factory_;
};

TEST_F(ImagingTest, AnImageFromAStreamTellsItsSizes) {
    const std::vector<BYTE> bytes = WidePicture();
    raii::ComPtr<IStream> stream =
        raii::ComPtr<IStream>::Attach(SHCreateMemStream(bytes.data(), UINT(bytes.size())));
    const LONG before = CeImagingDecodeCount();
    raii::ComPtr<IImage> image;
    ASSERT_EQ(S_OK, factory_->CreateImageFromStream(stream.get(), image.put()));
    // A successful CreateImageFromStream counts as exactly one decode.
    EXPECT_EQ(before + 1, CeImagingDecodeCount());
    ImageInfo info = {};
    ASSERT_EQ(S_OK, image->GetImageInfo(&info));
    EXPECT_EQ(300u, info.Width);
    EXPECT_EQ(200u, info.Height);
    // 300 pixels are 3.125 inches, 7937.5 hundredths of a millimetre, rounded to 7938; 200 pixels
    // give 5291.7, so 5292.
    SIZE physical = {};
    ASSERT_EQ(S_OK, image->GetPhysicalDimension(&physical));
    // Hundredths of a millimetre at 96 pixels per inch.
    EXPECT_EQ(7938, physical.cx);
    EXPECT_EQ(5292, physical.cy);

    raii::ComPtr<IImage> nothing;
    // A hundred bytes of the value 7 do not start with the BM signature that BmpBytes writes, so
    // this stream cannot be decoded.
    const std::vector<BYTE> junk(100, 7);
    raii::ComPtr<IStream> bad =
        raii::ComPtr<IStream>::Attach(SHCreateMemStream(junk.data(), UINT(junk.size())));
    EXPECT_TRUE(FAILED(factory_->CreateImageFromStream(bad.get(), nothing.put())));
    EXPECT_FALSE(nothing);
    // The failed decode leaves the count where the good one put it.
    EXPECT_EQ(before + 1, CeImagingDecodeCount());
}

TEST_F(ImagingTest, AThumbnailKeepsItsSourcesPhysicalSizeAndCropsInIt) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring path = std::wstring(temp) + L"imaging-wide.bmp";
    ASSERT_TRUE(WriteFileBytes(path, WidePicture()));
    raii::ComPtr<IImage> image;
    ASSERT_EQ(S_OK, factory_->CreateImageFromFile(path.c_str(), image.put()));
    // The file is gone before the thumbnail and the draws, so they work from what
    // CreateImageFromFile already read.
    DeleteFileW(path.c_str());

    const LONG decodes = CeImagingDecodeCount();
    raii::ComPtr<IImage> thumbnail;
    // 88 by 88 from a 300 by 200 source: the thumbnail takes the size asked for, not the source's
    // aspect.
    ASSERT_EQ(S_OK, image->GetThumbnail(88, 88, thumbnail.put()));
    ImageInfo info = {};
    thumbnail->GetImageInfo(&info);
    EXPECT_EQ(88u, info.Width);
    EXPECT_EQ(88u, info.Height);
    SIZE physical = {};
    thumbnail->GetPhysicalDimension(&physical);
    EXPECT_EQ(7938, physical.cx);
    EXPECT_EQ(5292, physical.cy);

    // Whole: stretched, aspect not kept.
    const RECT whole = {0, 0, 88, 88};
    MemoryDib dib(88, 88, RGB(0, 0, 0));
    ASSERT_EQ(S_OK, thumbnail->Draw(dib.dc(), &whole, nullptr));
    // Across 88 pixels, x maps to about x * 300 / 88 of the source: 2 to 6 (red), 44 to 150
    // (green), 85 to about 290 (blue).
    EXPECT_EQ(kRed, dib.At(2, 44));
    EXPECT_EQ(kGreen, dib.At(44, 44));
    EXPECT_EQ(kBlue, dib.At(85, 44));
    // The centred square of the picture, named in physical units: green only.
    const RECT square = {(7938 - 5292) / 2, 0, (7938 - 5292) / 2 + 5292, 5292};
    // The square runs from 1323 to 6615 in x, which is 1323 * 300 / 7938 = 50 to 250 in pixels,
    // exactly the green columns.
    dib.Fill(RGB(0, 0, 0));
    ASSERT_EQ(S_OK, thumbnail->Draw(dib.dc(), &whole, &square));
    EXPECT_EQ(kGreen, dib.At(1, 44));
    EXPECT_EQ(kGreen, dib.At(86, 44));
    // The source image takes the same unit.
    dib.Fill(RGB(0, 0, 0));
    ASSERT_EQ(S_OK, image->Draw(dib.dc(), &whole, &square));
    EXPECT_EQ(kGreen, dib.At(1, 44));
    EXPECT_EQ(kGreen, dib.At(86, 44));
    EXPECT_EQ(decodes, CeImagingDecodeCount()) << "thumbnails and draws decode nothing";

    raii::ComPtr<IImage> none;
    // A zero width is refused with E_INVALIDARG.
    EXPECT_EQ(E_INVALIDARG, image->GetThumbnail(0, 10, none.put()));
}

TEST_F(ImagingTest, AMissingFileIsNoImage) {
    raii::ComPtr<IImage> image;
    // A failed open leaves the out pointer empty.
    EXPECT_TRUE(FAILED(factory_->CreateImageFromFile(L"C:\\no\\such.bmp", image.put())));
    EXPECT_FALSE(image);
}

}  // namespace
