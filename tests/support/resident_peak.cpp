/*
 * Measures how far the process's highest resident memory count rises while a watch lives.
 * ReadCounts reads the current and the highest working set. The constructor commits and touches
 * pages until the resident count reaches that highest count, then records it as the starting peak.
 * Growth reads the counts again and subtracts; the destructor releases the pages.
 */
#include "resident_peak.h"

#include <psapi.h>

namespace {

bool ReadCounts(SIZE_T* resident, SIZE_T* peak) {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters))) return false;
    *resident = counters.WorkingSetSize;
    *peak = counters.PeakWorkingSetSize;
    // A zero peak is taken as an unreadable count.
    return *peak != 0;
}

}  // namespace

ResidentPeakWatch::ResidentPeakWatch() {
    SIZE_T resident = 0, peak = 0;
    if (!ReadCounts(&resident, &peak)) return;
    // Example: resident 40 MB and peak 100 MB give 60 MB of pages, so resident reaches 100 MB and
    // any further memory lifts the peak.
    if (peak > resident) {
        const SIZE_T bytes = peak - resident;
        ballast_ = VirtualAlloc(nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        if (!ballast_) return;
        // A page counts once it is touched.
        SYSTEM_INFO system = {};
        GetSystemInfo(&system);
        for (SIZE_T at = 0; at < bytes; at += system.dwPageSize)
            static_cast<volatile BYTE*>(ballast_)[at] = 1;
    }
    watching_ = ReadCounts(&resident, &peakAtStart_);
}

ResidentPeakWatch::~ResidentPeakWatch() {
    if (ballast_) VirtualFree(ballast_, 0, MEM_RELEASE);
}

SIZE_T ResidentPeakWatch::Growth() const {
    SIZE_T resident = 0, peak = 0;
    // Answers 0 when not watching, when the counts fail, or when the peak read is below the start.
    if (!watching_ || !ReadCounts(&resident, &peak) || peak < peakAtStart_) return 0;
    return peak - peakAtStart_;
}
