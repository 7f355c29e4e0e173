#pragma once
// The images that the stand-in imaging factory hands out: a decoded picture, and thumbnails
// made from it. Internal to the imaging stand-in.
#include <memory>
#include <vector>

#include "screen/imaging.h"
#include "owners/ref_counted.h"

namespace imaging {

// IUnknown of the stand-in's objects: one interface besides IUnknown, on the suite's count (a
// new object holds no reference until its maker takes one).
template <typename Interface>
class SingleInterface : public comkit::RefCounted<Interface> {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid == IID_IUnknown || iid == OwnIid()) {
            *out = static_cast<Interface*>(this);
            this->AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }

protected:
    virtual REFIID OwnIid() const = 0;
};

// Decoded pixels: top-down BGRA, premultiplied; alpha 0 everywhere when the picture is opaque.
struct Pixels {
    UINT width = 0;
    UINT height = 0;
    std::vector<BYTE> bgra;
    bool alpha = false;
};

// Hundredths of a millimetre of `pixels` at 96 pixels per inch.
LONG PhysicalFromPixels(UINT pixels);

// A new image over decoded pixels, with one reference for the caller.
IImage* NewDecodedImage(std::shared_ptr<const Pixels> pixels);

}  // namespace imaging
