/*
 * Hands out reusable 32-bit DIB sections, each selected into its own memory context and kept in a
 * map keyed by its size. Lookup finds or builds the entry, resets its pixels to the colour key and
 * fills a DibSurface that points into it. Entry's destructor deselects and frees the GDI objects
 * whenever an entry is erased or the cache is cleared.
 */
#include "dib_cache.h"

#include <algorithm>

#include "alpha_blender.h"
#include "owners/raii.h"

struct DibCache::Entry {
    int width = 0;
    int height = 0;
    raii::UniqueMemDC dc;
    raii::UniqueBitmap dib;
    // The context's original object, which the destructor selects back in.
    HGDIOBJ replaced = nullptr;
    DWORD* pixels = nullptr;

    ~Entry() {
        // The DIB can only be deleted once it is no longer selected.
        if (dc && replaced) SelectObject(dc.get(), replaced);
        dib.reset();
        dc.reset();
    }
};

DibCache& DibCache::Instance() {
    static DibCache cache;
    return cache;
}

DibCache::DibCache() = default;
DibCache::~DibCache() { Clear(); }

void DibCache::Clear() { entries_.clear(); }

bool DibCache::Lookup(HDC dc, RECT* rect, DibSurface* surface) {
    if (!rect || !surface) return false;
    const int width = rect->right - rect->left;
    const int height = rect->bottom - rect->top;
    if (width <= 0 || height <= 0) return false;

    // Width goes in the low 16 bits and height above them, so sides beyond 65535 collide. For
    // example, 70000 x 1 and 4464 x 1 share a key, and the size check below catches this by
    // rebuilding the entry.
    const DWORD key = (DWORD(width) & 0xFFFF) | (DWORD(height) << 16);
    auto found = entries_.find(key);
    if (found != entries_.end() &&
        (found->second->width != width || found->second->height != height)) {
        entries_.erase(found);
        found = entries_.end();
    }
    if (found == entries_.end()) {
        // Clearing frees every entry, so any surface handed out earlier stops being valid.
        if (entries_.size() >= kMaxEntries) Clear();
        auto entry = std::make_unique<Entry>();
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A positive height makes the section's rows bottom-up.
        info.bmiHeader.biHeight = height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        info.bmiHeader.biSizeImage = DWORD(width) * DWORD(height) * 4;
        void* bits = nullptr;
        entry->dib.reset(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        // On failure the half-built entry is freed when it goes out of scope, and nothing is
        // stored.
        if (!entry->dib || !bits) return false;
        entry->dc.reset(CreateCompatibleDC(dc));
        if (!entry->dc) return false;
        entry->replaced = SelectObject(entry->dc.get(), entry->dib.get());
        entry->width = width;
        entry->height = height;
        entry->pixels = static_cast<DWORD*>(bits);
        found = entries_.emplace(key, std::move(entry)).first;
    }

    Entry& entry = *found->second;
    // GDI may still be drawing into the section; let it finish before the pixels are touched.
    GdiFlush();
    // This runs on every lookup, a reused surface included, so each caller starts from a surface
    // that is all key.
    std::fill_n(entry.pixels, size_t(width) * size_t(height), kColourKeyPixel);
    *rect = RECT{0, 0, width, height};
    surface->dc = entry.dc.get();
    surface->pixels = entry.pixels;
    surface->width = width;
    surface->height = height;
    return true;
}
