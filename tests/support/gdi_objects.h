#pragma once
// The number of GDI objects the test process holds, to see that painting gives back what it
// makes. Wine's GetGuiResources is a stub that answers 0, so the count is taken from the
// process's GDI handle table, which the platform keeps in the process environment block:
// 65536 entries of 24 bytes, whose type byte (offset 14) is 0 for a free entry.
#include <windows.h>
#include <winternl.h>

inline int LiveGdiObjects() {
    const BYTE* peb = reinterpret_cast<const BYTE*>(NtCurrentTeb()->ProcessEnvironmentBlock);
    const BYTE* table = *reinterpret_cast<const BYTE* const*>(peb + 0xF8);
    if (!table) return -1;
    int live = 0;
    for (int i = 0; i < 0x10000; ++i) live += table[i * 24 + 14] != 0;
    return live;
}
