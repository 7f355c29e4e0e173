/*
 * Keeps rendered horizontal gradient strips, each in its own memory context, and copies them to
 * the target with BitBlt. Draw renders a strip on the first request for its key and blits the
 * stored copy on every later request.
 */
#include "gradient_cache.h"

#include "gdi_primitives.h"
#include "owners/raii.h"

struct GradientCache::Entry {
    raii::UniqueMemDC dc;
    raii::UniqueBitmap bitmap;
    HGDIOBJ replaced = nullptr;

    ~Entry() {
        if (dc && replaced) SelectObject(dc.get(), replaced);
        bitmap.reset();
        dc.reset();
    }
};

GradientCache::GradientCache() = default;
GradientCache::~GradientCache() { Clear(); }

void GradientCache::Clear() { entries_.clear(); }

void GradientCache::Draw(HDC dc, const RECT& rect, COLORREF first, COLORREF second) {
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (!dc || width <= 0 || height <= 0) return;
    if (first == second) {
        DrawRectPen(dc, first, first, rect.left, rect.top, rect.right, rect.bottom, 1);
        return;
    }
    // Height, right and left each keep 10 bits. The colours are not part of the key, so a stored
    // strip keeps the colours it was first rendered with.
    const DWORD key = (DWORD(height) % 1024) | ((DWORD(rect.right) % 1024) << 10) |
                      ((DWORD(rect.left) % 1024) << 20);
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        auto entry = std::make_unique<Entry>();
        entry->dc.reset(CreateCompatibleDC(dc));
        entry->bitmap.reset(CreateCompatibleBitmap(dc, width, height));
        // When either object cannot be made, nothing is drawn and the entry is freed here.
        if (!entry->dc || !entry->bitmap) return;
        entry->replaced = SelectObject(entry->dc.get(), entry->bitmap.get());
        GradientRect(entry->dc.get(), RECT{0, 0, width, height}, first, second, true, false);
        // The clear comes after the new strip is rendered and before it is inserted, so the new
        // strip survives it.
        if (entries_.size() >= kMaxEntries) Clear();
        found = entries_.emplace(key, std::move(entry)).first;
    }
    BitBlt(dc, rect.left, rect.top, width, height, found->second->dc.get(), 0, 0, SRCCOPY);
}
