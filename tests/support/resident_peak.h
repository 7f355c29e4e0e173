#pragma once
// The most memory the process held, above what it held when a watch began, while the watch
// lived. Wine answers the process's resident pages and the highest count of them since the
// process started (GetProcessMemoryInfo), which nothing resets: so the watch first raises what
// the process holds to that highest count with pages of its own, which it gives back when it
// goes. Memory that the watched code takes, however it takes it, then raises the count.
#include <windows.h>

class ResidentPeakWatch {
public:
    ResidentPeakWatch();
    ~ResidentPeakWatch();
    ResidentPeakWatch(const ResidentPeakWatch&) = delete;
    ResidentPeakWatch& operator=(const ResidentPeakWatch&) = delete;

    // False when the counts cannot be read: Growth() then says nothing.
    bool Watching() const { return watching_; }
    // Bytes by which the process's highest resident count has grown since the watch began.
    SIZE_T Growth() const;

private:
    void* ballast_ = nullptr;
    SIZE_T peakAtStart_ = 0;
    bool watching_ = false;
};
