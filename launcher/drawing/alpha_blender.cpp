/*
 * Binds AlphaBlend from CoreDll.dll on first use and keeps it bound. Draws bitmaps by blending the
 * 32-bit ones through that entry and passing all others through the transparent-colour blit, and
 * holds the single blender the process shares.
 */
#include "alpha_blender.h"

bool AlphaBlender::Load() {
    // A bound entry is reused. The library is loaded once and kept even when the lookup fails, so
    // each later call repeats only GetProcAddress.
    if (entry_) return true;
    if (!library_) library_.reset(LoadLibraryW(L"CoreDll.dll"));
    if (!library_) return false;
    entry_ = reinterpret_cast<AlphaBlendProc>(
        reinterpret_cast<void*>(GetProcAddress(library_.get(), "AlphaBlend")));
    return entry_ != nullptr;
}

BOOL AlphaBlender::AlphaBlend(HDC dest, int xDest, int yDest, int wDest, int hDest, HDC src,
                              int xSrc, int ySrc, int wSrc, int hSrc, BLENDFUNCTION blend) {
    if (!Load()) return FALSE;
    return entry_(dest, xDest, yDest, wDest, hDest, src, xSrc, ySrc, wSrc, hSrc, blend);
}

bool AlphaBlender::DrawBitmap(HBITMAP bitmap, HDC dc, int x, int y, int width, int height,
                              int srcX, int srcY, int srcWidth, int srcHeight,
                              COLORREF transparent) {
    if (!bitmap || !dc) return false;
    BITMAP info = {};
    if (!GetObjectW(bitmap, sizeof(info), &info)) return false;
    if (width == 0) width = info.bmWidth;
    if (height == 0) height = info.bmHeight;

    raii::UniqueMemDC source(CreateCompatibleDC(dc));
    if (!source) return false;
    raii::SelectObjectScope selectSource(source.get(), bitmap);

    // A 32-bit bitmap drawn while AlphaBlend cannot be bound falls through to TransparentBlt
    // below.
    if (info.bmBitsPixel == 32 && Load()) {
        // Blend onto a copy of what is under the bitmap, so the target sees one opaque copy.
        raii::UniqueMemDC work(CreateCompatibleDC(dc));
        raii::UniqueBitmap canvas(CreateCompatibleBitmap(dc, width, height));
        if (!work || !canvas) return false;
        raii::SelectObjectScope selectCanvas(work.get(), canvas.get());
        // The canvas has the destination's size while the source rectangle is srcWidth by
        // srcHeight, so AlphaBlend stretches between the two. Any failure returns before the final
        // copy, leaving the target untouched.
        BitBlt(work.get(), 0, 0, width, height, dc, x, y, SRCCOPY);
        if (!AlphaBlend(work.get(), 0, 0, width, height, source.get(), srcX, srcY, srcWidth,
                        srcHeight, kPerPixelBlend))
            return false;
        return BitBlt(dc, x, y, width, height, work.get(), 0, 0, SRCCOPY) != FALSE;
    }
    return TransparentBlt(dc, x, y, width, height, source.get(), srcX, srcY, srcWidth,
                          srcHeight, transparent) != FALSE;
}

AlphaBlender& ProcessAlphaBlender() {
    // The function-local static is built on the first call and shared by every caller.
    static AlphaBlender blender;
    return blender;
}
