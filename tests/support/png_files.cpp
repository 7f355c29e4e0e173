/*
 * Encodes a one-colour PNG through WIC: a factory, a file stream, a PNG encoder and one frame are
 * chained in that order, and the first failing step returns false, with each COM pointer released
 * by its owner.
 */
#include "png_files.h"

#include <wincodec.h>

#include <vector>

#include "owners/raii.h"

bool WriteSolidPng(const std::wstring& path, UINT width, UINT height, COLORREF colour) {
    raii::ComInit com(COINIT_APARTMENTTHREADED);
    raii::ComPtr<IWICImagingFactory> wic;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, wic.put_void())))
        return false;
    raii::ComPtr<IWICStream> stream;
    raii::ComPtr<IWICBitmapEncoder> encoder;
    raii::ComPtr<IWICBitmapFrameEncode> frame;
    if (FAILED(wic->CreateStream(stream.put())) ||
        FAILED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) ||
        FAILED(wic->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.put())) ||
        FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.put(), nullptr)) ||
        FAILED(frame->Initialize(nullptr)) || FAILED(frame->SetSize(width, height)))
        return false;
    // WIC may change the requested format to one it supports; anything but 24-bit BGR would not
    // match the three-byte pixels below, so that case fails.
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    if (FAILED(frame->SetPixelFormat(&format)) || format != GUID_WICPixelFormat24bppBGR)
        return false;
    const UINT stride = width * 3;
    constexpr UINT kRowsAtOnce = 64;
    // One buffer of 64 rows, filled once in blue, green, red byte order, is written again for
    // every band, so memory stays at 64 rows whatever the height.
    std::vector<BYTE> rows(size_t(stride) * kRowsAtOnce);
    for (size_t i = 0; i < rows.size(); i += 3) {
        rows[i] = GetBValue(colour);
        rows[i + 1] = GetGValue(colour);
        rows[i + 2] = GetRValue(colour);
    }
    for (UINT y = 0; y < height; y += kRowsAtOnce) {
        // The last band may be shorter: a height of 150 is written as bands of 64, 64 and 22 rows.
        const UINT count = height - y < kRowsAtOnce ? height - y : kRowsAtOnce;
        if (FAILED(frame->WritePixels(count, stride, stride * count, rows.data()))) return false;
    }
    return SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}
