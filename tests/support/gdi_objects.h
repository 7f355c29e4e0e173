#pragma once
// The number of GDI objects the test process holds, to see that painting gives back what it
// makes. Wine's GetGuiResources is a stub that answers 0, so the count is taken from the
// process's GDI handle table, which the platform keeps in the process environment block:
// 65536 entries of 24 bytes, whose type byte (offset 14) is 0 for a free entry.
#include <windows.h>
#include <winternl.h>

// The process environment block, as the system reports it for the process.
inline const BYTE* ProcessBlock() {
    using Query = LONG(WINAPI*)(HANDLE, PROCESSINFOCLASS, void*, ULONG, ULONG*);
    const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
    PROCESS_BASIC_INFORMATION basic{};
    if (!query || query(GetCurrentProcess(), ProcessBasicInformation, &basic, sizeof(basic),
                        nullptr) != 0)
        return nullptr;
    return reinterpret_cast<const BYTE*>(basic.PebBaseAddress);
}

inline int LiveGdiObjects() {
    const BYTE* peb = ProcessBlock();
    if (!peb) return -1;
    const BYTE* table = *reinterpret_cast<const BYTE* const*>(peb + 0xF8);
    if (!table) return -1;
    int live = 0;
    for (int i = 0; i < 0x10000; ++i) live += table[i * 24 + 14] != 0;
    return live;
}
