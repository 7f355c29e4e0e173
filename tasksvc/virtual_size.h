#pragma once
// The memory a process uses of its 32 MB slot of the phone's address space, from the free
// regions in that slot.
#include <windows.h>

#include <cstdint>
#include <functional>

// VirtualQuery's form: fills `info` for the region holding `address`, returns its size or 0.
using RegionQuery = std::function<SIZE_T(std::uintptr_t address, MEMORY_BASIC_INFORMATION* info)>;

constexpr std::uintptr_t kSlotSize = 0x2000000;    // 32 MB
constexpr std::uintptr_t kSlotReserved = 0x10000;  // the first 64 KB of a slot are not walked
constexpr std::uintptr_t kBlockSize = 0x10000;     // free memory counts in whole 64 KB blocks

// The slot holding `memBase` (any address inside it, read as unsigned), walked from 64 KB
// above its start to its end: 32 MB less the whole 64 KB blocks of its free regions.
long SlotVirtualSize(long memBase, const RegionQuery& query);
// The same over this process's own address space.
long SlotVirtualSize(long memBase);
