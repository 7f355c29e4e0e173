#include "alpha_text.h"

#include <cstring>

#include "alpha_blender.h"
#include "gdi_primitives.h"

namespace {

LOGFONTW LookOf(HFONT font) {
    LOGFONTW look = {};
    if (font) GetObjectW(font, sizeof(look), &look);
    return look;
}

int BitmapDepth(HGDIOBJ bitmap) {
    BITMAP info = {};
    return GetObjectW(bitmap, sizeof(info), &info) != 0 ? info.bmBitsPixel : 0;
}

// The colour depth `dc` draws in. A memory context answers from its bitmap: asking the device
// costs a trip to the display driver, several times the blend itself.
int TargetDepth(HDC dc) {
    if (GetObjectType(dc) == OBJ_MEMDC) return BitmapDepth(GetCurrentObject(dc, OBJ_BITMAP));
    return GetDeviceCaps(dc, BITSPIXEL);
}

}  // namespace

bool AlphaTextCache::Draw(HDC dc, const RECT& rect, BYTE alpha, const wchar_t* text,
                          HFONT font) {
    if (!dc || !text) return false;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return false;

    // A font made again at another size may come back under the same handle, so its look is
    // compared, not the handle.
    const LOGFONTW look = LookOf(font);
    const bool same = work_ && width == width_ && height == height_ && text_ == text &&
                      std::memcmp(&look, &look_, sizeof(look)) == 0 && TargetDepth(dc) == depth_;
    if (!same) {
        if (!Set(dc, width, height, text, font)) return false;
        text_ = text;
        look_ = look;
        width_ = width;
        height_ = height;
        // A compatible bitmap has the target's depth.
        depth_ = BitmapDepth(canvas_.get());
    }

    const BLENDFUNCTION constant = {AC_SRC_OVER, 0, alpha, 0};
    return ProcessAlphaBlender().AlphaBlend(dc, rect.left, rect.top, width, height, work_.get(),
                                            0, 0, width, height, constant) != FALSE;
}

bool AlphaTextCache::Set(HDC dc, int width, int height, const wchar_t* text, HFONT font) {
    Release();
    work_.reset(CreateCompatibleDC(dc));
    canvas_.reset(CreateCompatibleBitmap(dc, width, height));
    if (!work_ || !canvas_) {
        Release();
        return false;
    }
    workOld_ = SelectObject(work_.get(), canvas_.get());
    // The font is selected only while drawing: its owner may delete it between frames.
    raii::SelectObjectScope selectFont(work_.get(), font);
    RECT local = {0, 0, width, height};
    FillSolidRect(work_.get(), local, RGB(255, 255, 255));
    SetTextColor(work_.get(), RGB(0, 0, 0));
    SetBkColor(work_.get(), RGB(255, 255, 255));
    SetBkMode(work_.get(), TRANSPARENT);
    DrawTextW(work_.get(), text, -1, &local, DT_WORDBREAK);
    return true;
}

void AlphaTextCache::Release() {
    if (work_ && workOld_) SelectObject(work_.get(), workOld_);
    workOld_ = nullptr;
    work_.reset();
    canvas_.reset();
    text_.clear();
    width_ = height_ = depth_ = 0;
}
