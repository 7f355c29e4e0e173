#pragma once
// AlphaBlend bound at run time from the system library, and the bitmap blit built on it.
// The target's headers may lack AlphaBlend, so it is looked up by name and every caller
// copes with its absence.
#include <windows.h>

#include <memory>

#include "owners/raii.h"

class ImagePack;

// Every off-screen surface starts filled with this colour; what still carries it after
// drawing becomes transparent. As a 32-bit DIB pixel (0x00RRGGBB) and as a GDI colour.
constexpr DWORD kColourKeyPixel = 0x00F10C8F;
constexpr COLORREF kColourKey = RGB(0xF1, 0x0C, 0x8F);

// Source over, constant alpha 255, alpha taken from each source pixel.
constexpr BLENDFUNCTION kPerPixelBlend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};

class AlphaBlender {
public:
    using AlphaBlendProc = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int,
                                         BLENDFUNCTION);

    AlphaBlender() = default;
    AlphaBlender(const AlphaBlender&) = delete;
    AlphaBlender& operator=(const AlphaBlender&) = delete;

    // Binds "AlphaBlend" of "CoreDll.dll" unless already bound; the library stays loaded
    // until the blender is destroyed. Answers whether the entry is available.
    bool Load();
    bool Available() { return Load(); }

    // The library's AlphaBlend, bound on demand; FALSE when it is not available.
    BOOL AlphaBlend(HDC dest, int xDest, int yDest, int wDest, int hDest, HDC src, int xSrc,
                    int ySrc, int wSrc, int hSrc, BLENDFUNCTION blend);

    // Draws `bitmap` into (x, y, width, height) of `dc` from the source rectangle; a width or
    // height of 0 takes the bitmap's own. A 32-bit bitmap is alpha-blended (and nothing is
    // drawn when that fails); any other bitmap, or one drawn without AlphaBlend, goes through
    // the transparent-colour blit with `transparent`. Answers whether it drew.
    bool DrawBitmap(HBITMAP bitmap, HDC dc, int x, int y, int width, int height, int srcX,
                    int srcY, int srcWidth, int srcHeight, COLORREF transparent);

    // The blender's two image packs; the second holds "std.tgl" and is the only one read.
    // Whoever knows the pack type makes them and hands them over with their deleter; they
    // go with the blender, before its library.
    using PackOwner = std::unique_ptr<ImagePack, void (*)(ImagePack*)>;
    static constexpr int kStdPack = 1;
    ImagePack* Pack(int which) const { return which == 0 || which == 1 ? packs_[which].get() : nullptr; }
    void SetPack(int which, PackOwner pack) {
        if (which == 0 || which == 1) packs_[which] = std::move(pack);
    }

    // Size of the bitmap last loaded from the image pack by the item drawing.
    int LoadedWidth() const { return loadedWidth_; }
    int LoadedHeight() const { return loadedHeight_; }
    void SetLoadedSize(int width, int height) {
        loadedWidth_ = width;
        loadedHeight_ = height;
    }

private:
    raii::UniqueModule library_;
    AlphaBlendProc entry_ = nullptr;
    PackOwner packs_[2] = {PackOwner(nullptr, nullptr), PackOwner(nullptr, nullptr)};
    int loadedWidth_ = 0;
    int loadedHeight_ = 0;
};

// The process-wide blender used for translucent text; it lives until the library unloads.
AlphaBlender& ProcessAlphaBlender();
