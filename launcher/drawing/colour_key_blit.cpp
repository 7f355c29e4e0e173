/*
 * Turns a colour-keyed 32-bit surface into per-pixel alpha and blends it onto a target through an
 * AlphaBlender. Both overloads reject bad input, need blender.Load() to succeed, flush pending GDI
 * work, rewrite the pixels in place and then call Blend. The tolerant overload first returns
 * kOwnAlpha, with nothing changed, when any pixel already has alpha bits.
 */
#include "colour_key_blit.h"

#include "alpha_blender.h"

namespace {

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Turns both rectangles into origin-and-size arguments, and a zero return from AlphaBlend into
// kFailed.
KeyBlitResult Blend(AlphaBlender& blender, HDC dest, HDC source, const RECT& destRect,
                    const RECT& sourceRect) {
    GdiFlush();
    const BOOL ok = blender.AlphaBlend(
        dest, destRect.left, destRect.top, destRect.right - destRect.left,
        destRect.bottom - destRect.top, source, sourceRect.left, sourceRect.top,
        sourceRect.right - sourceRect.left, sourceRect.bottom - sourceRect.top, kPerPixelBlend);
    return ok ? KeyBlitResult::kDrawn : KeyBlitResult::kFailed;
}

// Distance of two channel values taken modulo 256, as the key test has always measured it.
bool Near(DWORD a, DWORD b, int tolerance) {
    const BYTE up = BYTE(a - b);
    const BYTE down = BYTE(b - a);
    return up <= tolerance || down <= tolerance;
}

}  // namespace

KeyBlitResult ColourKeyBlit(AlphaBlender& blender, HDC dest, HDC source, const RECT& destRect,
                            const RECT& sourceRect, DWORD* pixels, int width, int height) {
    if (!pixels || width <= 0 || height <= 0 || IsEmpty(destRect) || IsEmpty(sourceRect))
        return KeyBlitResult::kFailed;
    if (!blender.Load()) return KeyBlitResult::kFailed;
    GdiFlush();
    // The product is taken in size_t so that large sides cannot overflow int.
    const size_t count = size_t(width) * size_t(height);
    for (size_t i = 0; i < count; ++i)
        pixels[i] = (pixels[i] == kColourKeyPixel) ? 0 : (pixels[i] | 0xFF000000);
    return Blend(blender, dest, source, destRect, sourceRect);
}

KeyBlitResult ColourKeyBlit(AlphaBlender& blender, HDC dest, HDC source, const RECT& destRect,
                            const RECT& sourceRect, DWORD* pixels, int width, int height,
                            int tolerance) {
    if (!pixels || width <= 0 || height <= 0 || IsEmpty(destRect) || IsEmpty(sourceRect))
        return KeyBlitResult::kFailed;
    if (!blender.Load()) return KeyBlitResult::kFailed;
    GdiFlush();
    const size_t count = size_t(width) * size_t(height);
    for (size_t i = 0; i < count; ++i)
        if (pixels[i] > 0x00FFFFFF) return KeyBlitResult::kOwnAlpha;
    for (size_t i = 0; i < count; ++i) {
        const DWORD p = pixels[i];
        const bool key = Near(p >> 16 & 0xFF, kColourKeyPixel >> 16 & 0xFF, tolerance) &&
                         Near(p >> 8 & 0xFF, kColourKeyPixel >> 8 & 0xFF, tolerance) &&
                         Near(p & 0xFF, kColourKeyPixel & 0xFF, tolerance);
        pixels[i] = key ? 0 : (p | 0xFF000000);
    }
    return Blend(blender, dest, source, destRect, sourceRect);
}
