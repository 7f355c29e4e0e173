#pragma once
// The target's imaging factory, as far as the launcher and the dialer call it: make an image
// from a file or a stream, read its size, make a thumbnail of a given size, and let an image
// draw itself. The stand-in decodes through the Windows Imaging Component that Wine provides.
// An image with an alpha channel draws blended (leaving alpha in a 32-bit target); an opaque
// one draws its colours with the target's alpha left at 0.
//
// Physical sizes are in hundredths of a millimetre, as on the target; the stand-in takes every
// picture at 96 pixels per inch. Draw's source rectangle is in the same unit.
#include <windows.h>
#include <objidl.h>
#include <unknwn.h>

// {327ABDA8-072B-11D3-9D7B-0000F81EF32E}
constexpr CLSID CLSID_ImagingFactory = {0x327ABDA8, 0x072B, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
// {327ABDA7-072B-11D3-9D7B-0000F81EF32E}
constexpr IID IID_IImagingFactory = {0x327ABDA7, 0x072B, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

// What an image tells about itself: its size in pixels and its resolution.
struct ImageInfo {
    UINT Width;
    UINT Height;
    double Xdpi;
    double Ydpi;
};

struct IImage : IUnknown {
    // Draws the image (or `source`, in physical units; null = whole) stretched into `dest`.
    virtual HRESULT STDMETHODCALLTYPE Draw(HDC dc, const RECT* dest, const RECT* source) = 0;
    // The picture's size in hundredths of a millimetre. A thumbnail answers its source's.
    virtual HRESULT STDMETHODCALLTYPE GetPhysicalDimension(SIZE* size) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetImageInfo(ImageInfo* info) = 0;
    // A new image of exactly width x height pixels (the picture stretched, aspect not kept),
    // decoded once and kept ready to draw. A thumbnail makes its own from its pixels.
    virtual HRESULT STDMETHODCALLTYPE GetThumbnail(UINT width, UINT height, IImage** thumbnail) = 0;
};

struct IImagingFactory : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreateImageFromFile(const WCHAR* fileName,
                                                          IImage** image) = 0;
    // Reads the stream from its current position to its end.
    virtual HRESULT STDMETHODCALLTYPE CreateImageFromStream(IStream* stream, IImage** image) = 0;
};

// CoCreateInstance of CLSID_ImagingFactory, in-process, for IID_IImagingFactory. COM must be
// initialised on the calling thread.
HRESULT CeCreateImagingFactory(REFCLSID clsid, REFIID iid, void** factory);

// How many pictures the factories of this process have decoded, so that a test can tell a
// cached picture from a decoded one.
LONG CeImagingDecodeCount();
