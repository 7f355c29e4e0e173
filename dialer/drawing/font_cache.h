#pragma once
// The dialer's fonts by point size and weight, all made from the face of the first device
// context asked (in a face that scales, CreateScalableFont), kept until the cache is cleared.
// The cache owns every font it hands out.
#include <windows.h>

#include <unordered_map>

#include "owners/raii.h"

class FontCache {
public:
    FontCache();
    ~FontCache() { Clear(); }
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font of `pointSize` (at the context's vertical density) and `weight`; null for size
    // 0, and for every size once the first context's face name could not be read. A face whose
    // name holds "Condensed" is made bold and one pixel larger whatever the weight. A failed
    // creation is kept as null too.
    HFONT GetFont(HDC dc, int pointSize, int weight);
    // Deletes every font and forgets the face.
    void Clear();

private:
    static DWORD Key(int pointSize, int weight) {
        return DWORD(pointSize & 0xFFFF) | DWORD(weight) << 16;
    }

    std::unordered_map<DWORD, raii::UniqueFont> fonts_;
    LOGFONTW template_;
    int faceLength_ = 0;
    bool templateTaken_ = false;
};
