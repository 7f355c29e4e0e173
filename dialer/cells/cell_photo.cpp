// An entry's photo: the contact's picture or an image file, made into a thumbnail of exactly
// the cell's size from the process's shared decoded copy (cell_pictures.h), and made again
// only when the cell outgrows it, when the picture changes or after a registry load. A paint
// never waits for the decode: the cell shows its name until the picture arrives. A failing
// image file is tried at most every 10 seconds.
#include "cell_pictures.h"
#include "contact_entry.h"
#include "contacts/contact_store.h"
#include "speed_dial_grid.h"
#include "stream_size.h"
#include "test_hooks/tick_source.h"

namespace {

constexpr DWORD kRetryMs = 10000;
// How long a dialog that sets a picture waits for it.
constexpr DWORD kDialogWaitMs = 60000;

// The bytes of a contact's picture from the grid's contact store.
HRESULT ReadContactPicture(void* context, DWORD contactId, std::vector<BYTE>& bytes) {
    auto& grid = *static_cast<SpeedDialGrid*>(context);
    raii::ComPtr<IPOutlookApp2> app;
    HRESULT hr = grid.GetOutlookApp(&app);
    if (FAILED(hr)) return hr;
    if (!app) return E_FAIL;
    raii::ComPtr<IItem> item;
    if (FAILED(hr = app->GetItemFromOidEx(contactId, 0, item.put()))) return hr;
    if (!item) return E_FAIL;
    return ReadItemPicture(item.get(), bytes);
}

}  // namespace

cell_pictures::Source ContactEntry::PictureSource() const {
    cell_pictures::Source source;
    source.file = image_;
    if (image_.empty()) source.contactId = contactId_;
    return source;
}

HRESULT ContactEntry::LoadPhoto(int left, int top, int right, int bottom) {
    return LoadPhotoAt(left, top, right, bottom, false);
}

HRESULT ContactEntry::LoadPhotoAt(int left, int top, int right, int bottom, bool wait) {
    if (figure_ != kPictureFigure || contactId_ == 0) {
        DropPhoto();
        return S_OK;
    }
    const int width = right - left, height = bottom - top;
    if (photo_ && photoArea_.right - photoArea_.left >= width &&
        photoArea_.bottom - photoArea_.top >= height)
        return S_OK;
    if (photoPending_ && !photo_ && !photoAsked_) {
        const DWORD now = seams::TickCount();
        if (photoFailTick_ > now) photoFailTick_ = now;
        // A failed contact picture leaves no fail tick and waits for a reset.
        if (photoFailTick_ == 0 || now - photoFailTick_ < kRetryMs) return S_OK;
    }
    if (!photoAsked_) {
        photoPending_ = 1;
        photoFailTick_ = 0;
    }
    photoArea_ = {left, top, right, bottom};
    if (!grid_) return E_FAIL;
    if (width <= 0 || height <= 0) return E_INVALIDARG;

    const cell_pictures::Source source = PictureSource();
    cell_pictures::Picture picture;
    HRESULT failure = S_OK;
    DWORD failTick = 0;
    auto find = [&] {
        return cell_pictures::Find(source, UINT(width), UINT(height), picture, failure, failTick,
                                   ReadContactPicture, grid_);
    };
    cell_pictures::State state = find();
    if (state == cell_pictures::State::kPending && wait) {
        cell_pictures::WaitUntilIdle(kDialogWaitMs);
        state = find();
    }
    if (state == cell_pictures::State::kPending) {
        // The smaller photo, if any, is drawn stretched meanwhile.
        photoAsked_ = true;
        return S_FALSE;
    }
    photoAsked_ = false;
    if (state == cell_pictures::State::kFailed) {
        photo_.reset();
        imageSize_ = {0, 0};
        photoFailTick_ = source.file.empty() ? 0 : failTick;
        return failure;
    }

    imageSize_ = picture.imageSize;
    photo_.reset();
    const HRESULT hr = picture.image->GetThumbnail(UINT(width), UINT(height), photo_.put());
    if (FAILED(hr)) return hr;
    if (!photo_) return E_FAIL;
    SIZE physical{};
    // Without its physical size the thumbnail is drawn whole: no crop is worked out from it.
    if (FAILED(photo_->GetPhysicalDimension(&physical))) physical = {};
    thumbSize_ = physical;
    photoPending_ = 0;
    return S_OK;
}

HRESULT ContactEntry::SetImageFile(const std::wstring& path, int left, int top, int right,
                                   int bottom) {
    image_ = path;
    if (!path.empty()) figure_ = kPictureFigure;
    DropPhoto();
    return LoadPhotoAt(left, top, right, bottom, true);
}

HRESULT ContactEntry::UseContactPicture(int left, int top, int right, int bottom) {
    const int oldFigure = figure_;
    const std::wstring oldImage = image_;
    image_.clear();
    DropPhoto();
    figure_ = kPictureFigure;
    cell_pictures::Forget(PictureSource());
    const HRESULT hr = LoadPhotoAt(left, top, right, bottom, true);
    if (FAILED(hr)) {
        figure_ = oldFigure;
        image_ = oldImage;
    }
    return hr;
}
