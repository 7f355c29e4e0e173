#pragma once
// Blits of a colour-keyed off-screen surface: pixels that still carry the key become
// transparent, all others opaque, and the surface is alpha-blended onto the target.
#include <windows.h>

class AlphaBlender;

enum class KeyBlitResult {
    kDrawn,
    kFailed,    // no AlphaBlend, an empty rectangle, or the blend failed
    kOwnAlpha,  // the surface already carries alpha; nothing was drawn (tolerant blit only)
};

// Exact key: only pixels equal to the key become transparent. `pixels` holds width * height
// pixels of the surface selected into `source`; they are rewritten in place.
KeyBlitResult ColourKeyBlit(AlphaBlender& blender, HDC dest, HDC source, const RECT& destRect,
                            const RECT& sourceRect, DWORD* pixels, int width, int height);

// Tolerant key: a pixel whose three channels each lie within `tolerance` of the key's
// (either way, modulo 256) becomes transparent. A surface whose pixels already carry alpha is
// left untouched and reported, so the caller can draw its image directly.
KeyBlitResult ColourKeyBlit(AlphaBlender& blender, HDC dest, HDC source, const RECT& destRect,
                            const RECT& sourceRect, DWORD* pixels, int width, int height,
                            int tolerance);
