/*
 * Fills a map from process id to executable file name by walking one tool help process snapshot.
 */
#include "process_names.h"

#include <tlhelp32.h>

#include "owners/raii.h"

void ReadProcessNames(ProcessNames* names) {
    names->clear();
    raii::UniqueHandle snapshot(CreateToolhelp32Snapshot(kSnapshotProcesses, 0));
    if (!snapshot) return;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    if (!Process32FirstW(snapshot.get(), &entry)) return;
    // Counts entries read, the first included, so the walk stops after kMaxSnapshotProcesses of
    // them even if the snapshot lists more.
    int count = 0;
    do {
        (*names)[entry.th32ProcessID] = entry.szExeFile;
    } while (++count < kMaxSnapshotProcesses && Process32NextW(snapshot.get(), &entry));
}
