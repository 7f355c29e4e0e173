#pragma once
// The one poller of a radio, shared by every item that shows that radio. Its thread sleeps on
// an event until an item asks for a reading, reads the radio once for everyone who asked and
// hands each of them the status; a radio that nobody asks about costs no wake-up at all. A
// reading younger than kFreshMs is handed out at once on the asking thread, so the many items
// of one refresh wake the thread once between them.
#include <windows.h>

#include <memory>

#include "owners/raii.h"

// What a poller hands its reading to: an item's poll worker.
class RadioReadingTaker {
public:
    virtual ~RadioReadingTaker() = default;
    // `status` is one of IndicatorWorker's statuses (on, off, discoverable).
    virtual void TakeReading(int status) = 0;
};

class RadioPoller {
public:
    static constexpr DWORD kFreshMs = 1000;

    // The poller of the radio that IndicatorWorker's `pollMode` reads; null for another mode.
    // Made by its first user; it ends its thread when its last user lets it go.
    static std::shared_ptr<RadioPoller> For(int pollMode);
    ~RadioPoller();
    RadioPoller(const RadioPoller&) = delete;
    RadioPoller& operator=(const RadioPoller&) = delete;

    // A reading for `taker`: a fresh one at once, else one from the thread soon. With
    // `libraryOnly` (Bluetooth after a switch) the library is asked and nothing is reused.
    // A radio whose state cannot be read hands out nothing; the next request tries again.
    void Request(const std::shared_ptr<RadioReadingTaker>& taker, bool libraryOnly);
    // The radio is being switched: the next request reads afresh.
    void Forget();
    // Whether the thread runs; it starts with the first request.
    bool HasThread() const;

    struct Shared;

private:
    explicit RadioPoller(int pollMode);
    std::shared_ptr<Shared> shared_;
    raii::UniqueHandle thread_;  // under the shared lock
};
