#pragma once
// Writes into freed memory, made visible. A program that compiles freed_memory_watch.cpp has
// its global operator new and delete replaced: while a watch is alive every block that
// operator delete receives is filled with a marker and held back from reuse instead of being
// freed; Spoiled() counts the held blocks whose marker something overwrote since. Under Wine a
// freed object that is still written to seldom crashes, so a use after free would otherwise
// pass unseen. One watch at a time, on one thread; the held blocks are freed with the watch.
#include <cstddef>

class FreedMemoryWatch {
public:
    FreedMemoryWatch();
    ~FreedMemoryWatch();
    FreedMemoryWatch(const FreedMemoryWatch&) = delete;
    FreedMemoryWatch& operator=(const FreedMemoryWatch&) = delete;

    // Blocks freed while watching and written to after they were freed.
    size_t Spoiled() const;
};
