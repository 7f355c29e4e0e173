// The memory of a process slot: free regions counted in whole 64 KB blocks within the one
// 32 MB slot that holds MemBase, on tables of regions and on this process's own memory.
#include <gtest/gtest.h>

#include <vector>

#include "task_fixtures.h"
#include "virtual_size.h"

namespace {

struct Region {
    std::uintptr_t base;
    std::uintptr_t size;
    DWORD state;
};

// A query over a table of regions, which notes the addresses it was asked for.
class RegionTable {
public:
    explicit RegionTable(std::vector<Region> regions) : regions_(std::move(regions)) {}
    RegionQuery Query() {
        return [this](std::uintptr_t address, MEMORY_BASIC_INFORMATION* info) -> SIZE_T {
            asked.push_back(address);
            for (const Region& r : regions_) {
                if (address >= r.base && address < r.base + r.size) {
                    *info = {};
                    info->BaseAddress = reinterpret_cast<void*>(r.base);
                    info->RegionSize = r.size;
                    info->State = r.state;
                    return sizeof(*info);
                }
            }
            return 0;
        };
    }
    std::vector<std::uintptr_t> asked;

private:
    std::vector<Region> regions_;
};

constexpr std::uintptr_t kSlot = 0x6000000;  // the fourth slot

TEST(VirtualSize, RegionTables) {
    struct Row {
        const char* what;
        long memBase;
        std::vector<Region> regions;
        long expected;
    } rows[] = {
        {"all in use", kSlot, {{kSlot, 0x2000000, MEM_COMMIT}}, 0x2000000},
        {"free blocks count, used ones not", kSlot,
         {{kSlot + 0x10000, 0x100000, MEM_COMMIT}, {kSlot + 0x110000, 0x40000, MEM_FREE},
          {kSlot + 0x150000, 0x2000000 - 0x150000, MEM_RESERVE}},
         0x2000000 - 0x40000},
        {"a free region counts its whole blocks only", kSlot,
         {{kSlot + 0x10000, 0x1000, MEM_COMMIT},
          {kSlot + 0x11000, 0x3F000 + 0x8000, MEM_FREE},  // to 0x58000: blocks 0x20000-0x50000
          {kSlot + 0x58000, 0x2000000 - 0x58000, MEM_COMMIT}},
         0x2000000 - 0x30000},
        // A free region shorter than its distance to the next 64 KB boundary holds no block.
        {"short free region", kSlot,
         {{kSlot + 0x10000, 0x1000, MEM_COMMIT}, {kSlot + 0x11000, 0x2000, MEM_FREE},
          {kSlot + 0x13000, 0x2000000 - 0x13000, MEM_COMMIT}},
         0x2000000},
        // A free region reaching into the next slot counts up to this slot's end.
        {"free past the slot's end", kSlot,
         {{kSlot + 0x10000, 0x1FF0000 - 0x100000, MEM_COMMIT},
          {kSlot + 0x1F00000, 0x10000000, MEM_FREE}},
         0x2000000 - 0x100000},
        // MemBase anywhere in the slot walks that whole slot.
        {"MemBase in the slot's upper half", static_cast<long>(kSlot + 0x1800000),
         {{kSlot + 0x10000, 0x100000, MEM_FREE},
          {kSlot + 0x110000, 0x2000000 - 0x110000, MEM_COMMIT},
          {kSlot + 0x2000000, 0x2000000, MEM_FREE}},
         0x2000000 - 0x100000},
        {"MemBase 0 walks the first slot", 0,
         {{0x10000, 0x20000, MEM_FREE}, {0x30000, 0x2000000 - 0x30000, MEM_COMMIT}},
         0x2000000 - 0x20000},
        // The last slot below 4 GB ends at 4 GB, which 32-bit addresses cannot reach.
        {"the last slot", static_cast<long>(0xFE000000u),
         {{0xFE010000u, 0x1FF0000, MEM_FREE}},
         0x10000},
        {"a failing query ends the walk", kSlot, {{kSlot + 0x10000, 0x10000, MEM_COMMIT}},
         0x2000000},
    };
    for (Row& r : rows) {
        SCOPED_TRACE(r.what);
        RegionTable table(r.regions);
        EXPECT_EQ(r.expected, SlotVirtualSize(r.memBase, table.Query()));
        ASSERT_FALSE(table.asked.empty());
        const std::uintptr_t slot = static_cast<ULONG>(r.memBase) & ~(kSlotSize - 1);
        EXPECT_EQ(slot + 0x10000, table.asked.front()) << "the walk starts 64 KB into the slot";
        for (std::uintptr_t address : table.asked) EXPECT_LT(address, slot + kSlotSize);
    }
}

// A 32 MB slot of this process that nothing uses, nor the slot after it.
std::uintptr_t FreeSlot() {
    for (std::uintptr_t slot = 0x40000000; slot < 0xF0000000u; slot += kSlotSize) {
        MEMORY_BASIC_INFORMATION info = {};
        if (VirtualQuery(reinterpret_cast<void*>(slot), &info, sizeof(info)) &&
            info.State == MEM_FREE &&
            reinterpret_cast<std::uintptr_t>(info.BaseAddress) + info.RegionSize >=
                slot + 2 * kSlotSize)
            return slot;
    }
    return 0;
}

// Through the task on this process's own memory: the slot of MemBase, whichever half it
// lies in, and nothing beyond the slot's end.
TEST(VirtualSize, OwnMemoryThroughTheTask) {
    const std::uintptr_t slot = FreeSlot();
    ASSERT_NE(0u, slot);
    void* reserved = VirtualAlloc(reinterpret_cast<void*>(slot + 0x100000), 0x100000,
                                  MEM_RESERVE, PAGE_NOACCESS);
    ASSERT_EQ(reinterpret_cast<void*>(slot + 0x100000), reserved);
    auto task = NewTask({});
    for (std::uintptr_t offset : {std::uintptr_t(0), std::uintptr_t(0x1800000)}) {
        SCOPED_TRACE(testing::Message() << "MemBase at +0x" << std::hex << offset);
        task->put_MemBase(static_cast<long>(slot + offset));
        long size = 0;
        EXPECT_EQ(S_OK, task->get_VirtualSize(&size));
        // The first 64 KB are not walked; the reservation is in use.
        EXPECT_EQ(0x10000 + 0x100000, size);
    }
    VirtualFree(reserved, 0, MEM_RELEASE);
    EXPECT_EQ(E_POINTER, task->get_VirtualSize(nullptr));
    EXPECT_EQ(E_NOTIMPL, task->put_VirtualSize(5));
}

}  // namespace
