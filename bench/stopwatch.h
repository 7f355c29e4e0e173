#pragma once
// Sums the time of marked stretches, for the benchmarks.
#include <windows.h>

class Stopwatch {
public:
    Stopwatch() { QueryPerformanceFrequency(&frequency_); }
    // A stretch started and never stopped does not count.
    void Start() { QueryPerformanceCounter(&start_); }
    void Stop() {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        total_ += now.QuadPart - start_.QuadPart;
        ++count_;
    }
    int Count() const { return count_; }
    // Mean microseconds per stretch.
    double Mean() const {
        return count_ ? double(total_) * 1e6 / double(frequency_.QuadPart) / count_ : 0.0;
    }

private:
    LARGE_INTEGER frequency_{}, start_{};
    LONGLONG total_ = 0;
    int count_ = 0;
};
