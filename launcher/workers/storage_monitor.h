#pragma once
// Measures the storage card or the main storage every 2000 ms on a thread of its own, so a
// reading never waits for the disk. The host's thread reads the sample without a lock and
// takes whatever the fields hold.
#include <windows.h>

#include <memory>

#include "owners/raii.h"

class StorageMonitor {
public:
    enum Mode { kStorageCard = 1, kMainStorage = 2 };
    static constexpr DWORD kStackSize = 64 * 1024;
    static constexpr DWORD kPollMs = 2000;
    static constexpr int kMaxFailures = 3;  // more in a row clear the sample

    explicit StorageMonitor(int mode);
    ~StorageMonitor() { Stop(); }
    StorageMonitor(const StorageMonitor&) = delete;
    StorageMonitor& operator=(const StorageMonitor&) = delete;

    // Clears the sample; starts the thread unless one exists.
    void Start(DWORD stackSize = kStackSize);
    // Raises the stop flag, forgets the thread without waiting for it, clears the sample.
    void Stop();

    bool Stopped() const;
    bool Valid() const;
    int FreeMb() const;
    int TotalMb() const;
    int FailureCount() const;

    struct Run;

private:
    int mode_;
    std::shared_ptr<Run> run_;  // the current run's flag and sample, shared with its thread
    raii::UniqueHandle thread_;
};
