#pragma once
// Process-wide cache of 32-bit off-screen surfaces, one per size, reused across paints
// instead of being created for each one. Only the host's thread draws, so it is not locked.
#include <windows.h>

#include <map>
#include <memory>

// A surface handed out by the cache; the cache owns the context and the bitmap, and a
// handed-out surface is valid until the next lookup of another size.
struct DibSurface {
    HDC dc = nullptr;
    DWORD* pixels = nullptr;  // width * height pixels, bottom-up rows, 0x00RRGGBB
    int width = 0;
    int height = 0;
};

class DibCache {
public:
    // More entries than this and the next new size frees them all first.
    static constexpr size_t kMaxEntries = 21;

    static DibCache& Instance();

    DibCache();
    ~DibCache();
    DibCache(const DibCache&) = delete;
    DibCache& operator=(const DibCache&) = delete;

    // A surface of `rect`'s size (compatible with `dc`), every pixel set to the colour key;
    // `rect` becomes (0, 0, width, height). False for an empty rectangle or when the surface
    // cannot be made.
    bool Lookup(HDC dc, RECT* rect, DibSurface* surface);

    size_t Count() const { return entries_.size(); }
    void Clear();

private:
    struct Entry;
    std::map<DWORD, std::unique_ptr<Entry>> entries_;
};
