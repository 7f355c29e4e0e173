// The cells' outline and gradient rectangles on a memory DIB, and the size of a picture stream.
#include <gtest/gtest.h>
#include <shlwapi.h>

#include <vector>

#include "cell_rectangles.h"
#include "memory_dib.h"
#include "stream_size.h"

namespace {

// Blue is never one of the drawn colours below, so any pixel still this colour was left untouched
// by the call under test.
constexpr COLORREF kBack = RGB(0, 0, 255);

// The frame runs from (5,5) to (35,35) and is 2 pixels wide. The test expects the left edge at x 5
// and the bottom edge at y 34, one row inside the right-and-bottom bound of 35. The inside and a
// point outside must keep the blue background.
TEST(CellRectangles, AnOutlineDrawsTheFrameOnly) {
    MemoryDib dib(40, 40, kBack);
    const DcState before = DcState::Of(dib.dc());
    DrawOutlineRect(dib.dc(), RGB(255, 0, 0), 5, 5, 35, 35, 2);
    ExpectSameState(before, dib.dc());
    EXPECT_EQ(RGB(255, 0, 0), dib.At(5, 20));   // left edge
    EXPECT_EQ(RGB(255, 0, 0), dib.At(20, 34));  // bottom edge, inside the rectangle
    EXPECT_EQ(kBack, dib.At(20, 20)) << "the inside keeps what was there";
    EXPECT_EQ(kBack, dib.At(2, 2));
}

TEST(CellRectangles, AGradientGoesFromTheFirstColourToTheSecondInsideItsFrame) {
    MemoryDib dib(100, 20, kBack);
    const DcState before = DcState::Of(dib.dc());
    // ExpectSameState compares the context with the snapshot taken before the call. The pixels
    // then show a 1-pixel red border at x 0 and y 0. Inside it, the fill runs from white to black
    // across the width: near 250 at x 2, about half of 255 (128) at x 50, and near 5 at x 97, each
    // within the tolerance of 8 given to Near.
    EXPECT_EQ(1, DrawGradientRect(dib.dc(), 0, 0, 100, 20, RGB(255, 255, 255), RGB(0, 0, 0),
                                  RGB(255, 0, 0), true, false, 1));
    ExpectSameState(before, dib.dc());
    EXPECT_EQ(RGB(255, 0, 0), dib.At(0, 10));
    EXPECT_EQ(RGB(255, 0, 0), dib.At(50, 0));
    EXPECT_TRUE(Near(dib.At(2, 10), RGB(250, 250, 250), 8));
    EXPECT_TRUE(Near(dib.At(50, 10), RGB(128, 128, 128), 8));
    EXPECT_TRUE(Near(dib.At(97, 10), RGB(5, 5, 5), 8));
}

// With both gradient colours green, the border pixel at x 0 is black, and the fill is plain green
// up to (38,18), the last pixel inside a 1-pixel border of a 40 x 20 rectangle.
TEST(CellRectangles, EqualColoursFillPlainlyInTheBorderColour) {
    MemoryDib dib(40, 20, kBack);
    DrawGradientRect(dib.dc(), 0, 0, 40, 20, RGB(0, 255, 0), RGB(0, 255, 0), RGB(0, 0, 0), false,
                     false, 1);
    EXPECT_EQ(RGB(0, 0, 0), dib.At(0, 5));
    EXPECT_EQ(RGB(0, 255, 0), dib.At(20, 10));
    EXPECT_EQ(RGB(0, 255, 0), dib.At(38, 18));
}

// The stream is left at offset 100 before it is measured. GetStreamSize must still report all 1234
// bytes and leave the position at 0, not at 100. A null out-pointer and a null stream each give
// E_FAIL.
TEST(StreamSize, MeasuresAndRewinds) {
    std::vector<BYTE> data(1234, 7);
    IStream* stream = SHCreateMemStream(data.data(), UINT(data.size()));
    ASSERT_TRUE(stream);
    LARGE_INTEGER middle{};
    middle.QuadPart = 100;
    stream->Seek(middle, STREAM_SEEK_SET, nullptr);
    DWORD size = 0;
    EXPECT_EQ(S_OK, GetStreamSize(stream, &size));
    EXPECT_EQ(1234u, size);
    ULARGE_INTEGER at{};
    stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &at);
    EXPECT_EQ(0u, at.QuadPart) << "the stream is back at its start";
    EXPECT_EQ(E_FAIL, GetStreamSize(stream, nullptr));
    EXPECT_EQ(E_FAIL, GetStreamSize(nullptr, &size));
    stream->Release();
}

}  // namespace
