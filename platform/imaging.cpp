/*
 * Hands out an imaging factory whose CreateImageFromFile decodes the first frame of a file through
 * WIC into premultiplied 32-bit BGRA pixels held in memory, and whose images draw those pixels
 * onto a DC. Both classes get IUnknown from the RefCounted template: the count starts at 1,
 * QueryInterface answers IID_IUnknown and each class's own id, and an object deletes itself when
 * the count reaches zero. A caller gets the factory from CeCreateImagingFactory, calls
 * CreateImageFromFile, then calls Draw as often as needed. Each image keeps its own pixel copy,
 * and no WIC object outlives the decoding call.
 */
#include "imaging.h"

#include <wincodec.h>

#include <atomic>
#include <vector>

#include "device_files.h"
#include "raii.h"

namespace {

template <typename Interface>
class RefCounted : public Interface {
public:
    virtual ~RefCounted() = default;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid == IID_IUnknown || iid == OwnIid()) {
            *out = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // AddRef and Release return the count after the change, read atomically from the same
    // operation.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }

protected:
    virtual REFIID OwnIid() const = 0;

private:
    // Starting at 1 gives the creator the first reference; CeCreateImagingFactory drops it once
    // QueryInterface has taken its own.
    std::atomic<ULONG> refs_{1};
};

// {5A4D1B53-1F0B-4C43-8A0C-6F1E2D3C4B5A}: the stand-in's own id for its image interface.
constexpr IID kImageIid = {0x5A4D1B53, 0x1F0B, 0x4C43, {0x8A, 0x0C, 0x6F, 0x1E, 0x2D, 0x3C, 0x4B, 0x5A}};

class DecodedImage : public RefCounted<IImage> {
public:
    DecodedImage(UINT width, UINT height, std::vector<BYTE> pixels, bool alpha)
        : width_(width), height_(height), pixels_(std::move(pixels)), alpha_(alpha) {}

    // Builds a new DIB on every call. A null source means the whole image, and the source
    // rectangle is stretched to `dest`.
    HRESULT STDMETHODCALLTYPE Draw(HDC dc, const RECT* dest, const RECT* source) override {
        if (!dc || !dest) return E_INVALIDARG;
        const RECT whole{0, 0, LONG(width_), LONG(height_)};
        const RECT src = source ? *source : whole;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = LONG(width_);
        info.bmiHeader.biHeight = -LONG(height_);
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        raii::UniqueBitmap bitmap(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (!bitmap || !bits) return E_OUTOFMEMORY;
        // pixels_ holds exactly width times height times 4 bytes, which matches a top-down 32-bit
        // DIB, whose rows need no padding.
        memcpy(bits, pixels_.data(), pixels_.size());
        raii::UniqueMemDC memory(CreateCompatibleDC(dc));
        HGDIOBJ old = SelectObject(memory.get(), bitmap.get());
        BOOL ok;
        if (alpha_) {
            // AC_SRC_ALPHA expects premultiplied colour, which is the format the converter was
            // asked for.
            const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
            ok = GdiAlphaBlend(dc, dest->left, dest->top, dest->right - dest->left,
                               dest->bottom - dest->top, memory.get(), src.left, src.top,
                               src.right - src.left, src.bottom - src.top, blend);
        } else {
            // COLORONCOLOR drops pixels instead of blending them when the image is shrunk.
            SetStretchBltMode(dc, COLORONCOLOR);
            ok = StretchBlt(dc, dest->left, dest->top, dest->right - dest->left,
                            dest->bottom - dest->top, memory.get(), src.left, src.top,
                            src.right - src.left, src.bottom - src.top, SRCCOPY);
        }
        // Puts the original bitmap back before the memory DC and the DIB go out of scope.
        SelectObject(memory.get(), old);
        return ok ? S_OK : E_FAIL;
    }

protected:
    REFIID OwnIid() const override { return kImageIid; }

private:
    UINT width_, height_;
    std::vector<BYTE> pixels_;  // top-down BGRA, premultiplied; alpha 0 when opaque
    bool alpha_;
};

class ImagingFactory : public RefCounted<IImagingFactory> {
public:
    HRESULT STDMETHODCALLTYPE CreateImageFromFile(const WCHAR* fileName, IImage** image) override {
        if (!fileName || !image) return E_POINTER;
        *image = nullptr;
        raii::ComPtr<IWICImagingFactory> wic;
        // A new WIC factory is made for each call, so the calling thread must have COM initialised
        // or this fails.
        HRESULT hr = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IWICImagingFactory, wic.put_void());
        if (FAILED(hr)) return hr;
        raii::ComPtr<IWICBitmapDecoder> decoder;
        const std::wstring path = device::FilePath(fileName);
        hr = wic->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                            WICDecodeMetadataCacheOnDemand, decoder.put());
        if (FAILED(hr)) return hr;
        raii::ComPtr<IWICBitmapFrameDecode> frame;
        if (FAILED(hr = decoder->GetFrame(0, frame.put()))) return hr;
        raii::ComPtr<IWICFormatConverter> converter;
        if (FAILED(hr = wic->CreateFormatConverter(converter.put()))) return hr;
        hr = converter->Initialize(frame.get(), GUID_WICPixelFormat32bppPBGRA,
                                   WICBitmapDitherTypeNone, nullptr, 0, WICBitmapPaletteTypeCustom);
        if (FAILED(hr)) return hr;
        UINT width = 0, height = 0;
        if (FAILED(hr = converter->GetSize(&width, &height))) return hr;
        // The limit keeps the buffer size within the UINT that CopyPixels takes: 4096 times 4096
        // times 4 is 67,108,864 bytes.
        if (width == 0 || height == 0 || width > 4096 || height > 4096) return E_FAIL;
        std::vector<BYTE> pixels(size_t(width) * height * 4);
        hr = converter->CopyPixels(nullptr, width * 4, UINT(pixels.size()), pixels.data());
        if (FAILED(hr)) return hr;
        bool alpha = false;
        // An image counts as having alpha when any pixel is less than fully opaque.
        for (size_t i = 3; i < pixels.size(); i += 4) alpha = alpha || pixels[i] != 255;
        // For fully opaque images, Draw uses StretchBlt, which ignores the alpha byte; zeroing it
        // gives the stored form described for pixels_.
        if (!alpha)
            for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0;
        *image = new DecodedImage(width, height, std::move(pixels), alpha);
        return S_OK;
    }

protected:
    REFIID OwnIid() const override { return IID_IImagingFactory; }
};

}  // namespace

HRESULT CeCreateImagingFactory(REFCLSID clsid, REFIID iid, void** factory) {
    if (!factory) return E_POINTER;
    *factory = nullptr;
    // Every class other than CLSID_ImagingFactory is refused.
    if (clsid != CLSID_ImagingFactory) return REGDB_E_CLASSNOTREG;
    ImagingFactory* made = new ImagingFactory;
    const HRESULT hr = made->QueryInterface(iid, factory);
    // When QueryInterface fails, this release deletes the factory and *factory stays null.
    made->Release();
    return hr;
}
