#include "font_cache.h"

#include <cwchar>

#include "screen/scalable_font.h"

namespace {
constexpr int kBoldWeight = 700;
}

FontCache::FontCache() : template_{} { fonts_.reserve(17); }

HFONT FontCache::GetFont(HDC dc, int pointSize, int weight) {
    if (pointSize == 0) return nullptr;
    const DWORD key = Key(pointSize, weight);
    const auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second.get();

    if (!templateTaken_) {
        template_ = LOGFONTW{};
        faceLength_ = GetTextFaceW(dc, LF_FACESIZE, template_.lfFaceName) > 0
                          ? int(wcsnlen(template_.lfFaceName, LF_FACESIZE))
                          : 0;
        templateTaken_ = true;
    }
    if (faceLength_ < 1 || faceLength_ > LF_FACESIZE) return nullptr;

    LOGFONTW font = template_;
    // A negative height asks for the character height: points at the context's density.
    font.lfHeight = -int(pointSize * GetDeviceCaps(dc, LOGPIXELSY) / 72.0 + 0.5);
    if (wcsstr(font.lfFaceName, L"Condensed")) {
        font.lfWeight = kBoldWeight;
        font.lfHeight -= 1;
    } else {
        font.lfWeight = weight;
    }
    // The context's face, unless it is one that keeps a single size whatever the density.
    HFONT made = CreateScalableFont(dc, font);
    fonts_.emplace(key, raii::UniqueFont(made));
    return made;
}

void FontCache::Clear() {
    fonts_.clear();
    template_ = LOGFONTW{};
    faceLength_ = 0;
    templateTaken_ = false;
}
