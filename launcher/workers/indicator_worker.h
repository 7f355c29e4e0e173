#pragma once
// The worker behind a radio item: one instance switches the radio (a set mode, run once on a
// thread of its own), a second one holds the item's polled state (a poll mode): the radio's
// shared poller (radio_poller.h) leaves one status at a time in it for the host's thread,
// which takes it with Query on its refresh and so asks for the next.
//
// The fields live in a state block that the worker and its thread own together, so a thread
// still inside a slow radio switch when the worker is stopped or destroyed keeps everything it
// touches alive; a thread that belongs to an earlier start writes nothing more.
#include <windows.h>

#include <memory>

#include "owners/raii.h"

class RadioPoller;

class IndicatorWorker {
public:
    enum Mode {
        kSetBluetooth = 1,
        kSetWifi = 2,
        kSetGsm = 3,
        kPollGsm = 4,
        kPollWifi = 5,
        kPollBluetooth = 6,
    };
    enum Running { kNotStarted = 0, kRunning = 1, kFinished = 2 };
    enum Status { kNone = 0, kChanging = 1, kOn = 2, kOff = 3, kDiscoverable = 4 };
    enum Target { kTargetOn = 1, kTargetOff = 2, kTargetToggle = 3 };
    static constexpr DWORD kStackSize = 64 * 1024;

    IndicatorWorker();
    ~IndicatorWorker();  // stops the worker
    IndicatorWorker(const IndicatorWorker&) = delete;
    IndicatorWorker& operator=(const IndicatorWorker&) = delete;

    // Nothing when a thread exists; otherwise starts one at idle priority that switches the
    // radio in the current (set) mode once.
    void Start(DWORD stackSize = kStackSize);
    // Raises the stop flag and forgets the thread without waiting for it; lets go of the
    // radio's poller.
    void Stop();

    // The host's reading of a poll worker: answers the status (a "changing" status is taken
    // as 0), switches the worker to `pollMode`, takes the posted mark and asks the radio's
    // poller for the next status.
    int Query(int pollMode);
    // Under the lock: stores `value` as the posted status unless a status is posted or the
    // radio is changing.
    void SetStatus(int value);
    // Under the lock: the radio is changing (status 1, posted), so the poll thread leaves the
    // status alone until a query has taken it.
    void MarkChanging();

    int Mode() const;
    void SetMode(int mode);
    int Target() const;
    void SetTarget(int target);
    int RunningState() const;
    int Status() const;
    // While seams::TickCount() is before the deadline (0 = none) the Bluetooth poll asks the
    // library instead of the published state.
    void SetDeadline(DWORD tick);
    bool HasThread() const { return static_cast<bool>(thread_); }

    struct State;

private:
    std::shared_ptr<State> state_;
    raii::UniqueHandle thread_;
    std::shared_ptr<RadioPoller> poller_;  // shared with the radio's other items
};
