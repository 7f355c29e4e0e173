#pragma once
// The threads of this process, to see which ones a meter made and whether they run.
#include <windows.h>
#include <tlhelp32.h>

#include <set>

#include "owners/raii.h"

inline std::set<DWORD> ThreadsOfThisProcess() {
    std::set<DWORD> ids;
    raii::UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    if (!snapshot) return ids;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot.get(), &entry); more;
         more = Thread32Next(snapshot.get(), &entry)) {
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) ids.insert(entry.th32ThreadID);
    }
    return ids;
}

// Threads that exist now and did not in `before`.
inline std::set<DWORD> ThreadsSince(const std::set<DWORD>& before) {
    std::set<DWORD> added;
    for (DWORD id : ThreadsOfThisProcess())
        if (!before.count(id)) added.insert(id);
    return added;
}

// Kernel plus user time of the threads, in milliseconds.
inline LONGLONG ProcessorTimeOf(const std::set<DWORD>& threads) {
    LONGLONG total = 0;
    for (DWORD id : threads) {
        raii::UniqueHandle thread(OpenThread(THREAD_QUERY_INFORMATION, FALSE, id));
        FILETIME creation{}, exit{}, kernel{}, user{};
        if (!thread || !GetThreadTimes(thread.get(), &creation, &exit, &kernel, &user)) continue;
        total += (static_cast<LONGLONG>(kernel.dwHighDateTime) << 32 | kernel.dwLowDateTime) +
                 (static_cast<LONGLONG>(user.dwHighDateTime) << 32 | user.dwLowDateTime);
    }
    return total / 10000;
}

// Waits up to `ms` for the threads made since `before` to be gone.
inline bool ThreadsEndWithin(const std::set<DWORD>& before, DWORD ms) {
    const DWORD start = GetTickCount();
    while (!ThreadsSince(before).empty()) {
        if (GetTickCount() - start > ms) return false;
        Sleep(20);
    }
    return true;
}
