/*
 * Provides the two IImage kinds, DecodedImage and Thumbnail, over shared Pixels that are not
 * changed after creation. DecodedImage builds a fresh DIB section from its pixels at every Draw.
 * Thumbnail, made by MakeThumbnail from Scale's averaged pixels, builds its bitmap once at its
 * first Draw and keeps it selected in a memory DC of its own. Both map a physical source rectangle
 * to pixels with PixelSource and draw through Blit. A thumbnail carries its source's physical
 * size, so source rectangles and further thumbnails stay in the source's units.
 */
#include "screen/imaging_images.h"

#include <cstring>

#include "owners/raii.h"

namespace imaging {

namespace {

// {5A4D1B53-1F0B-4C43-8A0C-6F1E2D3C4B5A}: the stand-in's own id for its image interface.
constexpr IID kImageIid = {0x5A4D1B53, 0x1F0B, 0x4C43,
                           {0x8A, 0x0C, 0x6F, 0x1E, 0x2D, 0x3C, 0x4B, 0x5A}};

// The part of a picture of `width` x `height` pixels and `physical` size that a source
// rectangle in physical units names, in pixels.
RECT PixelSource(const RECT* source, UINT width, UINT height, SIZE physical) {
    const RECT whole{0, 0, LONG(width), LONG(height)};
    // A null source, or a physical size that is not positive, gives the whole picture. For 100
    // pixels across at 2646 units wide, a left edge of 1323 maps to MulDiv(1323, 100, 2646) = 50.
    if (!source || physical.cx <= 0 || physical.cy <= 0) return whole;
    return RECT{MulDiv(source->left, LONG(width), physical.cx),
                MulDiv(source->top, LONG(height), physical.cy),
                MulDiv(source->right, LONG(width), physical.cx),
                MulDiv(source->bottom, LONG(height), physical.cy)};
}

HRESULT Blit(HDC dc, const RECT& dest, HDC source, const RECT& src, bool alpha) {
    const int dw = dest.right - dest.left, dh = dest.bottom - dest.top;
    const int sw = src.right - src.left, sh = src.bottom - src.top;
    BOOL ok;
    if (alpha) {
        // A constant alpha of 255 with AC_SRC_ALPHA blends by each pixel's own alpha, which
        // expects the premultiplied BGRA that Pixels holds.
        const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        ok = GdiAlphaBlend(dc, dest.left, dest.top, dw, dh, source, src.left, src.top, sw, sh,
                           blend);
    } else if (dw == sw && dh == sh) {
        ok = BitBlt(dc, dest.left, dest.top, dw, dh, source, src.left, src.top, SRCCOPY);
    } else {
        const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
        ok = StretchBlt(dc, dest.left, dest.top, dw, dh, source, src.left, src.top, sw, sh,
                        SRCCOPY);
        SetStretchBltMode(dc, oldMode);
    }
    // Any GDI failure becomes E_FAIL.
    return ok ? S_OK : E_FAIL;
}

// Each target pixel is the mean of the source pixels it covers (the nearest one when the
// picture grows). Premultiplied pixels average correctly.
std::vector<BYTE> Scale(const Pixels& from, UINT width, UINT height) {
    std::vector<BYTE> out(size_t(width) * height * 4);
    for (UINT y = 0; y < height; ++y) {
        // The 64-bit products keep y * from.height from overflowing. Shrinking 10 rows to 3 takes
        // source rows 0-2, 3-5 and 6-9. Growing 2 rows to 5 gives y0 of 0, 0, 0, 1 and 1, each
        // with y1 raised to y0 + 1.
        const UINT y0 = UINT(ULONGLONG(y) * from.height / height);
        UINT y1 = UINT(ULONGLONG(y + 1) * from.height / height);
        if (y1 <= y0) y1 = y0 + 1;
        for (UINT x = 0; x < width; ++x) {
            const UINT x0 = UINT(ULONGLONG(x) * from.width / width);
            UINT x1 = UINT(ULONGLONG(x + 1) * from.width / width);
            if (x1 <= x0) x1 = x0 + 1;
            ULONGLONG sum[4] = {};
            for (UINT sy = y0; sy < y1; ++sy) {
                const BYTE* p = &from.bgra[(size_t(sy) * from.width + x0) * 4];
                for (UINT sx = x0; sx < x1; ++sx, p += 4)
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
            }
            const ULONGLONG count = ULONGLONG(y1 - y0) * (x1 - x0);
            BYTE* q = &out[(size_t(y) * width + x) * 4];
            // The mean is truncated by integer division.
            for (int c = 0; c < 4; ++c) q[c] = BYTE(sum[c] / count);
        }
    }
    return out;
}

// A thumbnail of exactly width x height scaled from `from`, answering `physical`.
HRESULT MakeThumbnail(const Pixels& from, SIZE physical, UINT width, UINT height,
                      IImage** thumbnail);

class DecodedImage : public SingleInterface<IImage> {
public:
    explicit DecodedImage(std::shared_ptr<const Pixels> pixels) : pixels_(std::move(pixels)) {}

    HRESULT STDMETHODCALLTYPE Draw(HDC dc, const RECT* dest, const RECT* source) override {
        if (!dc || !dest) return E_INVALIDARG;
        const Pixels& p = *pixels_;
        BITMAPINFO info{};
        // A negative height makes a top-down DIB that matches the row order of Pixels. At 32 bits
        // per pixel, rows have no padding, so bgra.size() is exactly the DIB's size.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), LONG(p.width), -LONG(p.height), 1, 32, BI_RGB};
        void* bits = nullptr;
        raii::UniqueBitmap bitmap(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (!bitmap || !bits) return E_OUTOFMEMORY;
        std::memcpy(bits, p.bgra.data(), p.bgra.size());
        raii::UniqueMemDC memory(CreateCompatibleDC(dc));
        // The scope is declared after the bitmap and the DC, so it is destroyed before them.
        raii::SelectObjectScope select(memory.get(), bitmap.get());
        SIZE physical{};
        // The physical size is derived from the pixel size at 96 pixels per inch, so PixelSource
        // scales by that ratio.
        GetPhysicalDimension(&physical);
        return Blit(dc, *dest, memory.get(), PixelSource(source, p.width, p.height, physical),
                    p.alpha);
    }
    HRESULT STDMETHODCALLTYPE GetPhysicalDimension(SIZE* size) override {
        if (!size) return E_POINTER;
        *size = {PhysicalFromPixels(pixels_->width), PhysicalFromPixels(pixels_->height)};
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetImageInfo(ImageInfo* info) override {
        if (!info) return E_POINTER;
        *info = {pixels_->width, pixels_->height, 96.0, 96.0};
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetThumbnail(UINT width, UINT height, IImage** thumbnail) override;

protected:
    REFIID OwnIid() const override { return kImageIid; }

private:
    std::shared_ptr<const Pixels> pixels_;
};

// A picture scaled once and kept in a bitmap of its own, ready to be copied at every paint. It
// answers its source's physical size, so a source rectangle measured on the source picture
// names the same part of it. The bitmap is made at the first draw, on the drawing thread (a
// thumbnail may be made on another); a thumbnail of it is scaled from its pixels.
class Thumbnail : public SingleInterface<IImage> {
public:
    Thumbnail(std::shared_ptr<const Pixels> pixels, SIZE physical)
        : pixels_(std::move(pixels)), physical_(physical) {}
    ~Thumbnail() override {
        // The original object is selected back before the members are destroyed, so the bitmap is
        // not deleted while it is still selected.
        if (memory_ && old_) SelectObject(memory_.get(), old_);
    }

    HRESULT STDMETHODCALLTYPE Draw(HDC dc, const RECT* dest, const RECT* source) override {
        if (!dc || !dest) return E_INVALIDARG;
        // The bitmap is made only at the first Draw. If that fails, nothing is kept and the next
        // Draw tries again.
        if (!memory_ && !MakeBitmap()) return E_OUTOFMEMORY;
        return Blit(dc, *dest, memory_.get(),
                    PixelSource(source, pixels_->width, pixels_->height, physical_),
                    pixels_->alpha);
    }
    HRESULT STDMETHODCALLTYPE GetPhysicalDimension(SIZE* size) override {
        if (!size) return E_POINTER;
        *size = physical_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetImageInfo(ImageInfo* info) override {
        if (!info) return E_POINTER;
        *info = {pixels_->width, pixels_->height, 96.0, 96.0};
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetThumbnail(UINT width, UINT height, IImage** thumbnail) override {
        // Scaling from this thumbnail's own pixels keeps physical_, so every thumbnail in a chain
        // answers the first picture's physical size.
        return MakeThumbnail(*pixels_, physical_, width, height, thumbnail);
    }

protected:
    REFIID OwnIid() const override { return kImageIid; }

private:
    bool MakeBitmap() {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), LONG(pixels_->width), -LONG(pixels_->height),
                          1, 32, BI_RGB};
        void* bits = nullptr;
        raii::UniqueBitmap bitmap(
            CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        // The memory DC is made compatible with the screen rather than with any caller's DC, so it
        // is not tied to a single Draw's target.
        raii::UniqueMemDC memory(CreateCompatibleDC(nullptr));
        if (!bitmap || !bits || !memory) return false;
        std::memcpy(bits, pixels_->bgra.data(), pixels_->bgra.size());
        GdiFlush();
        // The members are set only once the bitmap, its bits and the DC all exist, so a failed
        // attempt leaves memory_ null.
        bitmap_ = std::move(bitmap);
        memory_ = std::move(memory);
        old_ = SelectObject(memory_.get(), bitmap_.get());
        return true;
    }

    std::shared_ptr<const Pixels> pixels_;
    SIZE physical_;
    raii::UniqueBitmap bitmap_;
    raii::UniqueMemDC memory_;
    HGDIOBJ old_ = nullptr;
};

HRESULT MakeThumbnail(const Pixels& from, SIZE physical, UINT width, UINT height,
                      IImage** thumbnail) {
    if (!thumbnail) return E_POINTER;
    *thumbnail = nullptr;
    // Thumbnail sizes have the same 1 to 4096 bound as decoded pictures.
    if (width == 0 || height == 0 || width > 4096 || height > 4096) return E_INVALIDARG;
    auto pixels = std::make_shared<Pixels>();
    pixels->width = width;
    pixels->height = height;
    // The alpha flag carries over, and the alpha bytes of an opaque source, all 0, average to 0.
    pixels->alpha = from.alpha;
    pixels->bgra = Scale(from, width, height);
    *thumbnail = new Thumbnail(std::move(pixels), physical);
    (*thumbnail)->AddRef();  // the caller's
    return S_OK;
}

HRESULT DecodedImage::GetThumbnail(UINT width, UINT height, IImage** thumbnail) {
    SIZE physical{};
    GetPhysicalDimension(&physical);
    return MakeThumbnail(*pixels_, physical, width, height, thumbnail);
}

}  // namespace

// At 2540 hundredths of a millimetre per inch and 96 pixels per inch, 96 pixels give 2540 and 240
// pixels give 6350, rounded by MulDiv.
LONG PhysicalFromPixels(UINT pixels) { return MulDiv(LONG(pixels), 2540, 96); }

IImage* NewDecodedImage(std::shared_ptr<const Pixels> pixels) {
    IImage* image = new DecodedImage(std::move(pixels));
    image->AddRef();  // the caller's
    return image;
}

}  // namespace imaging
