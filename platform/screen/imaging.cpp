/*
 * Implements IImagingFactory over the Windows Imaging Component. Each create call makes a fresh
 * WIC factory and opens a decoder, on a file whose name is mapped through device::FilePath or on a
 * stream. DecodeFrame then converts the first frame to premultiplied BGRA Pixels and hands them to
 * NewDecodedImage. A process-wide atomic counter records each successful decode for
 * CeImagingDecodeCount. CeCreateImagingFactory makes the factory only for CLSID_ImagingFactory.
 */
#include "screen/imaging.h"

#include <wincodec.h>

#include <atomic>

#include "device_state/device_files.h"
#include "screen/imaging_images.h"
#include "owners/raii.h"

namespace {

// The counter is atomic so that factories on several threads can count without a lock. It rises
// only after a frame's pixels have been copied.
std::atomic<LONG> gDecodes{0};

// The first frame of a decoder as premultiplied BGRA.
HRESULT DecodeFrame(IWICImagingFactory* wic, IWICBitmapDecoder* decoder, IImage** image) {
    raii::ComPtr<IWICBitmapFrameDecode> frame;
    HRESULT hr = decoder->GetFrame(0, frame.put());
    if (FAILED(hr)) return hr;
    raii::ComPtr<IWICFormatConverter> converter;
    if (FAILED(hr = wic->CreateFormatConverter(converter.put()))) return hr;
    hr = converter->Initialize(frame.get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone,
                               nullptr, 0, WICBitmapPaletteTypeCustom);
    if (FAILED(hr)) return hr;
    auto pixels = std::make_shared<imaging::Pixels>();
    if (FAILED(hr = converter->GetSize(&pixels->width, &pixels->height))) return hr;
    // Each side must be 1 to 4096 pixels. At most this gives 4096 * 4096 * 4 = 67,108,864 bytes,
    // so the stride and the buffer size passed to CopyPixels fit in a UINT.
    if (pixels->width == 0 || pixels->height == 0 || pixels->width > 4096 || pixels->height > 4096)
        return WINCODEC_ERR_IMAGESIZEOUTOFRANGE;
    pixels->bgra.resize(size_t(pixels->width) * pixels->height * 4);
    hr = converter->CopyPixels(nullptr, pixels->width * 4, UINT(pixels->bgra.size()),
                               pixels->bgra.data());
    if (FAILED(hr)) return hr;
    // The flag is set by any alpha byte other than 255, so a fully opaque picture leaves it false.
    for (size_t i = 3; i < pixels->bgra.size(); i += 4)
        pixels->alpha = pixels->alpha || pixels->bgra[i] != 255;
    if (!pixels->alpha)
        for (size_t i = 3; i < pixels->bgra.size(); i += 4) pixels->bgra[i] = 0;
    ++gDecodes;
    *image = imaging::NewDecodedImage(std::move(pixels));
    return S_OK;
}

HRESULT MakeWic(raii::ComPtr<IWICImagingFactory>& wic) {
    return CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                            IID_IWICImagingFactory, wic.put_void());
}

class ImagingFactory : public imaging::SingleInterface<IImagingFactory> {
public:
    HRESULT STDMETHODCALLTYPE CreateImageFromFile(const WCHAR* fileName, IImage** image) override {
        if (!fileName || !image) return E_POINTER;
        *image = nullptr;
        // The factory object itself keeps no WIC state; every call makes and releases its own.
        raii::ComPtr<IWICImagingFactory> wic;
        HRESULT hr = MakeWic(wic);
        if (FAILED(hr)) return hr;
        raii::ComPtr<IWICBitmapDecoder> decoder;
        // The caller's name is mapped through device::FilePath before WIC opens it for reading.
        const std::wstring path = device::FilePath(fileName);
        hr = wic->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                            WICDecodeMetadataCacheOnDemand, decoder.put());
        if (FAILED(hr)) return hr;
        return DecodeFrame(wic.get(), decoder.get(), image);
    }

    HRESULT STDMETHODCALLTYPE CreateImageFromStream(IStream* stream, IImage** image) override {
        // Both pointers are checked before *image is cleared, so on any later failure the caller
        // holds null.
        if (!stream || !image) return E_POINTER;
        *image = nullptr;
        raii::ComPtr<IWICImagingFactory> wic;
        HRESULT hr = MakeWic(wic);
        if (FAILED(hr)) return hr;
        raii::ComPtr<IWICBitmapDecoder> decoder;
        hr = wic->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnLoad,
                                          decoder.put());
        if (FAILED(hr)) return hr;
        return DecodeFrame(wic.get(), decoder.get(), image);
    }

protected:
    REFIID OwnIid() const override { return IID_IImagingFactory; }
};

}  // namespace

HRESULT CeCreateImagingFactory(REFCLSID clsid, REFIID iid, void** factory) {
    if (!factory) return E_POINTER;
    *factory = nullptr;
    // Any other class id fails with REGDB_E_CLASSNOTREG and leaves *factory null.
    if (clsid != CLSID_ImagingFactory) return REGDB_E_CLASSNOTREG;
    ImagingFactory* made = new ImagingFactory;
    // The temporary reference frees the factory when the interface asked for is not there.
    made->AddRef();
    const HRESULT hr = made->QueryInterface(iid, factory);
    // On success the count returns to the single reference that QueryInterface gave to *factory.
    made->Release();
    return hr;
}

// The counter only grows, so a test compares it before and after a call.
LONG CeImagingDecodeCount() { return gDecodes.load(); }
