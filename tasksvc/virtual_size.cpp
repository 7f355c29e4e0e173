/*
 * Measures how much of a process's 32 MB slot is in use: it walks the regions a query reports,
 * from 64 KB above the slot's start, and subtracts the whole 64 KB blocks of the free ones from
 * the slot size. The query is a parameter, so the walk can run over given regions.
 */
#include "virtual_size.h"

#include <algorithm>

namespace {

// Whole 64 KB blocks of [start, end).
std::uintptr_t WholeBlocks(std::uintptr_t start, std::uintptr_t end) {
    // Rounds start up and end down to block borders: free [0x18000, 0x3C000) counts 0x20000 to
    // 0x30000, one block; a region within one block counts nothing.
    const std::uintptr_t first = (start + kBlockSize - 1) & ~(kBlockSize - 1);
    const std::uintptr_t last = end & ~(kBlockSize - 1);
    return last > first ? last - first : 0;
}

}  // namespace

long SlotVirtualSize(long memBase, const RegionQuery& query) {
    // Masks to the slot start: 0x04123456 gives 0x04000000.
    const std::uintptr_t slot =
        static_cast<std::uintptr_t>(static_cast<ULONG>(memBase)) & ~(kSlotSize - 1);
    const std::uintptr_t slotEnd = slot + kSlotSize;
    std::uintptr_t freeBytes = 0;
    for (std::uintptr_t address = slot + kSlotReserved; address < slotEnd;) {
        MEMORY_BASIC_INFORMATION info = {};
        // A failed query or an empty region ends the walk; what is left unwalked counts as used.
        if (query(address, &info) == 0 || info.RegionSize == 0) break;
        const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(info.BaseAddress);
        // A region reaching past the slot counts only up to the slot's end.
        const std::uintptr_t end = std::min(base + info.RegionSize, slotEnd);
        if (info.State == MEM_FREE) freeBytes += WholeBlocks(base, end);
        if (base + info.RegionSize <= address) break;  // a query that does not move on
        address = base + info.RegionSize;
    }
    return static_cast<long>(kSlotSize - freeBytes);
}

long SlotVirtualSize(long memBase) {
    return SlotVirtualSize(memBase, [](std::uintptr_t address, MEMORY_BASIC_INFORMATION* info) {
        return VirtualQuery(reinterpret_cast<const void*>(address), info, sizeof(*info));
    });
}
