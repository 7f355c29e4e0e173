#pragma once
// The target's imaging factory, as far as the launcher and the dialer call it: make an image
// from a file, and let the image draw itself. The stand-in decodes through the Windows Imaging
// Component that Wine provides. An image with an alpha channel draws blended (leaving alpha in
// a 32-bit target); an opaque one draws its colours with the target's alpha left at 0.
#include <windows.h>
#include <unknwn.h>

// {327ABDA8-072B-11D3-9D7B-0000F81EF32E}
constexpr CLSID CLSID_ImagingFactory = {0x327ABDA8, 0x072B, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
// {327ABDA7-072B-11D3-9D7B-0000F81EF32E}
constexpr IID IID_IImagingFactory = {0x327ABDA7, 0x072B, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

struct IImage : IUnknown {
    // Draws the image (or `source`, in image pixels; null = whole) stretched into `dest`.
    virtual HRESULT STDMETHODCALLTYPE Draw(HDC dc, const RECT* dest, const RECT* source) = 0;
};

struct IImagingFactory : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreateImageFromFile(const WCHAR* fileName, IImage** image) = 0;
};

// CoCreateInstance of CLSID_ImagingFactory, in-process, for IID_IImagingFactory. COM must be
// initialised on the calling thread.
HRESULT CeCreateImagingFactory(REFCLSID clsid, REFIID iid, void** factory);
