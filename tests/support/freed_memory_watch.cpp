// The replaced operator new and delete behind FreedMemoryWatch. Blocks come from malloc, as
// the runtime's own operators take them, so blocks of either kind may be freed here. The held
// blocks are listed in memory of the process heap: the list itself must not call operator new.
#include "freed_memory_watch.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <new>

namespace {

constexpr unsigned char kFreedMarker = 0xDD;

struct HeldBlock {
    unsigned char* start;
    size_t size;
};

bool gWatching = false;
HeldBlock* gHeld = nullptr;
size_t gHeldCount = 0;
size_t gHeldCapacity = 0;

bool Hold(void* block) {
    if (gHeldCount == gHeldCapacity) {
        const size_t capacity = gHeldCapacity ? gHeldCapacity * 2 : 1024;
        void* grown = gHeld ? HeapReAlloc(GetProcessHeap(), 0, gHeld, capacity * sizeof(HeldBlock))
                            : HeapAlloc(GetProcessHeap(), 0, capacity * sizeof(HeldBlock));
        if (!grown) return false;
        gHeld = static_cast<HeldBlock*>(grown);
        gHeldCapacity = capacity;
    }
    const size_t size = _msize(block);
    std::memset(block, kFreedMarker, size);
    gHeld[gHeldCount++] = {static_cast<unsigned char*>(block), size};
    return true;
}

}  // namespace

void* operator new(size_t size) {
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    if (!block) return;
    if (gWatching && Hold(block)) return;
    std::free(block);
}

void operator delete(void* block, size_t) noexcept { operator delete(block); }

FreedMemoryWatch::FreedMemoryWatch() { gWatching = true; }

FreedMemoryWatch::~FreedMemoryWatch() {
    gWatching = false;
    for (size_t i = 0; i < gHeldCount; ++i) std::free(gHeld[i].start);
    if (gHeld) HeapFree(GetProcessHeap(), 0, gHeld);
    gHeld = nullptr;
    gHeldCount = gHeldCapacity = 0;
}

size_t FreedMemoryWatch::Spoiled() const {
    size_t spoiled = 0;
    for (size_t i = 0; i < gHeldCount; ++i) {
        const HeldBlock& block = gHeld[i];
        for (size_t b = 0; b < block.size; ++b)
            if (block.start[b] != kFreedMarker) {
                ++spoiled;
                break;
            }
    }
    return spoiled;
}
