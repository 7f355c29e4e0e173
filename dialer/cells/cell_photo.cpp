// An entry's photo: the contact's picture or an image file, decoded once into a thumbnail of
// exactly the cell's size and decoded again only when the cell outgrows it, when the picture
// changes or after a registry load. A failing image file is tried at most every 10 seconds.
#include "contact_entry.h"
#include "contacts/contact_store.h"
#include "speed_dial_grid.h"
#include "stream_size.h"
#include "tick_source.h"

namespace {

constexpr DWORD kRetryMs = 10000;

HRESULT ContactPicture(SpeedDialGrid& grid, DWORD contactId, IImagingFactory* factory,
                       raii::ComPtr<IImage>& image) {
    raii::ComPtr<IPOutlookApp2> app;
    HRESULT hr = grid.GetOutlookApp(&app);
    if (FAILED(hr)) return hr;
    if (!app) return E_FAIL;
    raii::ComPtr<IItem> item;
    if (FAILED(hr = app->GetItemFromOidEx(contactId, 0, item.put()))) return hr;
    if (!item) return E_FAIL;
    return DecodeItemPicture(item.get(), factory, image);
}

}  // namespace

HRESULT ContactEntry::LoadPhoto(int left, int top, int right, int bottom) {
    if (figure_ != kPictureFigure || contactId_ == 0) {
        DropPhoto();
        return S_OK;
    }
    const int width = right - left, height = bottom - top;
    if (photo_ && photoArea_.right - photoArea_.left >= width &&
        photoArea_.bottom - photoArea_.top >= height)
        return S_OK;
    if (photoPending_ && !photo_) {
        const DWORD now = seams::TickCount();
        if (photoFailTick_ > now) photoFailTick_ = now;
        // A failed contact picture leaves no fail tick and waits for a reset.
        if (photoFailTick_ == 0 || now - photoFailTick_ < kRetryMs) return S_OK;
    }
    photoPending_ = 1;
    photoFailTick_ = 0;
    photoArea_ = {left, top, right, bottom};
    imageSize_ = {0, 0};
    if (!grid_) return E_FAIL;

    raii::ComPtr<IImagingFactory> factory;
    HRESULT hr = CeCreateImagingFactory(CLSID_ImagingFactory, IID_IImagingFactory,
                                        factory.put_void());
    if (FAILED(hr)) return hr;
    raii::ComPtr<IImage> image;
    if (!image_.empty()) {
        hr = factory->CreateImageFromFile(image_.c_str(), image.put());
        if (FAILED(hr) || !image) {
            photoFailTick_ = seams::TickCount();
            return FAILED(hr) ? hr : E_FAIL;
        }
    } else if (FAILED(hr = ContactPicture(*grid_, contactId_, factory.get(), image))) {
        return hr;
    }

    ImageInfo info{};
    if (SUCCEEDED(image->GetImageInfo(&info))) imageSize_ = {LONG(info.Width), LONG(info.Height)};
    photo_.reset();
    if (FAILED(hr = image->GetThumbnail(UINT(width), UINT(height), photo_.put()))) return hr;
    if (!photo_) return E_FAIL;
    SIZE physical{};
    photo_->GetPhysicalDimension(&physical);
    thumbSize_ = physical;
    photoPending_ = 0;
    return S_OK;
}

HRESULT ContactEntry::SetImageFile(const std::wstring& path, int left, int top, int right,
                                   int bottom) {
    image_ = path;
    if (!path.empty()) figure_ = kPictureFigure;
    DropPhoto();
    return LoadPhoto(left, top, right, bottom);
}

HRESULT ContactEntry::UseContactPicture(int left, int top, int right, int bottom) {
    const int oldFigure = figure_;
    const std::wstring oldImage = image_;
    image_.clear();
    DropPhoto();
    figure_ = kPictureFigure;
    const HRESULT hr = LoadPhoto(left, top, right, bottom);
    if (FAILED(hr)) {
        figure_ = oldFigure;
        image_ = oldImage;
    }
    return hr;
}
