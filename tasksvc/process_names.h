#pragma once
// The executable file names of the running processes, from one tool help snapshot.
#include <windows.h>

#include <string>
#include <unordered_map>

using ProcessNames = std::unordered_map<DWORD, std::wstring>;

// The snapshot flags of the phone: processes, without their heaps.
constexpr DWORD kSnapshotProcesses = 0x40000002;
constexpr int kMaxSnapshotProcesses = 1000;

// Fills `names` from a new snapshot; leaves it empty when the snapshot or its first entry
// cannot be read.
void ReadProcessNames(ProcessNames* names);
