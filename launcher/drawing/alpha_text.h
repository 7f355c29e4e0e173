#pragma once
// Translucent text that a row blends on every frame of a fade: set once in black on white in a
// bitmap of its own, then only blended. The bitmap is set again whenever the text, the box, the
// font's look or the target's colour depth differs from the last call, so a caller never sees
// stale text; it costs one blend per frame while they stay the same.
#include <windows.h>

#include <string>

#include "owners/raii.h"

class AlphaTextCache {
public:
    AlphaTextCache() = default;
    ~AlphaTextCache() { Release(); }
    AlphaTextCache(const AlphaTextCache&) = delete;
    AlphaTextCache& operator=(const AlphaTextCache&) = delete;

    // What DrawTextAlpha draws without `measure`: `text` with word breaks in `font`, black on
    // white, blended onto `rect` of `dc` at the constant `alpha`. The target's colours and
    // modes are untouched. False when nothing could be drawn.
    bool Draw(HDC dc, const RECT& rect, BYTE alpha, const wchar_t* text, HFONT font);
    // Frees the bitmap; the next Draw sets the text again.
    void Release();

private:
    bool Set(HDC dc, int width, int height, const wchar_t* text, HFONT font);

    raii::UniqueMemDC work_;
    raii::UniqueBitmap canvas_;
    HGDIOBJ workOld_ = nullptr;
    // What the bitmap holds.
    std::wstring text_;
    LOGFONTW look_ = {};
    int width_ = 0;
    int height_ = 0;
    int depth_ = 0;
};
