#pragma once
// Pre-rendered horizontal gradient strips of one colour pair, kept by a dialog that paints
// the same strips again and again. Owned by that dialog, which clears it in its destructor.
#include <windows.h>

#include <map>
#include <memory>

class GradientCache {
public:
    // More entries than this and the next new strip clears the cache first.
    static constexpr size_t kMaxEntries = 31;

    GradientCache();
    ~GradientCache();
    GradientCache(const GradientCache&) = delete;
    GradientCache& operator=(const GradientCache&) = delete;

    // Copies the strip for `rect` (first colour at the left, second at the right) to `rect`,
    // rendering and keeping it on the first request. Strips are told apart by left, right
    // and height; equal colours are drawn plainly and not kept.
    void Draw(HDC dc, const RECT& rect, COLORREF first, COLORREF second);
    void Clear();
    size_t Count() const { return entries_.size(); }

private:
    struct Entry;
    std::map<DWORD, std::unique_ptr<Entry>> entries_;
};
