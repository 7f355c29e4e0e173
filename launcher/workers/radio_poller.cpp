#include "radio_poller.h"

#include <optional>
#include <utility>
#include <vector>

#include "indicator_worker.h"
#include "owners/raii.h"
#include "owners/worker_thread.h"
#include "radio_access.h"
#include "telephony_access.h"
#include "test_hooks/tick_source.h"

// What the poller and its thread own together, so a thread still inside a slow radio read
// when the poller is destroyed keeps everything it touches alive and ends after the read.
struct RadioPoller::Shared {
    int mode = 0;
    raii::CriticalSection lock;
    raii::UniqueHandle wake;  // auto-reset: raised by a request or by the end
    bool stop = false;
    struct Ask {
        std::weak_ptr<RadioReadingTaker> taker;
        bool libraryOnly;
    };
    std::vector<Ask> asks;
    // The last reading of the published state, and when it was taken.
    bool fresh = false;
    int lastStatus = IndicatorWorker::kNone;
    DWORD lastTick = 0;
};

namespace {

using Shared = RadioPoller::Shared;

// The radio's status now; kNone when it cannot be read.
class RadioReader {
public:
    explicit RadioReader(int mode) : mode_(mode) {}

    int Read(bool libraryOnly) {
        switch (mode_) {
        case IndicatorWorker::kPollGsm:
            if (!record_) record_.emplace(kTelephonyPollApp);
            return record_->GsmRadioOn() ? IndicatorWorker::kOn : IndicatorWorker::kOff;
        case IndicatorWorker::kPollWifi: {
            bool on = false;
            const bool known = radio_.WifiPowerState(on);
            return known && on ? IndicatorWorker::kOn : IndicatorWorker::kOff;
        }
        case IndicatorWorker::kPollBluetooth: {
            DWORD mode = 0;
            if (!radio_.BluetoothMode(libraryOnly, mode)) return IndicatorWorker::kNone;
            return mode == BTH_POWER_OFF       ? IndicatorWorker::kOff
                   : mode == BTH_DISCOVERABLE ? IndicatorWorker::kDiscoverable
                                              : IndicatorWorker::kOn;
        }
        default:
            return IndicatorWorker::kNone;
        }
    }

private:
    int mode_;
    RadioAccess radio_;  // this thread's own libraries and registry handles
    std::optional<TelephonyRecord> record_;
};

void Hand(const std::vector<Shared::Ask>& asks, bool libraryOnly, int status) {
    if (status == IndicatorWorker::kNone) return;  // unknown: the askers ask again
    for (const Shared::Ask& ask : asks)
        if (ask.libraryOnly == libraryOnly)
            if (auto taker = ask.taker.lock()) taker->TakeReading(status);
}

void ThreadProc(const std::shared_ptr<Shared>& s) {
    RadioReader reader(s->mode);
    for (;;) {
        WaitForSingleObject(s->wake.get(), INFINITE);
        std::vector<Shared::Ask> asks;
        {
            raii::Lock hold(s->lock);
            if (s->stop) return;
            asks.swap(s->asks);
        }
        bool published = false, library = false;
        for (const Shared::Ask& ask : asks) (ask.libraryOnly ? library : published) = true;
        if (published) {
            const int status = reader.Read(false);
            if (status != IndicatorWorker::kNone) {
                raii::Lock hold(s->lock);
                s->fresh = true;
                s->lastStatus = status;
                s->lastTick = seams::TickCount();
            }
            Hand(asks, false, status);
        }
        if (library) Hand(asks, true, reader.Read(true));
    }
}

int SlotOf(int pollMode) {
    switch (pollMode) {
    case IndicatorWorker::kPollGsm: return 0;
    case IndicatorWorker::kPollWifi: return 1;
    case IndicatorWorker::kPollBluetooth: return 2;
    default: return -1;
    }
}

}  // namespace

std::shared_ptr<RadioPoller> RadioPoller::For(int pollMode) {
    const int slot = SlotOf(pollMode);
    if (slot < 0) return nullptr;
    static raii::CriticalSection lock;
    static std::weak_ptr<RadioPoller> pollers[3];
    raii::Lock hold(lock);
    std::shared_ptr<RadioPoller> poller = pollers[slot].lock();
    if (!poller) {
        poller.reset(new RadioPoller(pollMode));
        pollers[slot] = poller;
    }
    return poller;
}

RadioPoller::RadioPoller(int pollMode) : shared_(std::make_shared<Shared>()) {
    shared_->mode = pollMode;
    // Without the event no thread starts, and every reading stays unknown.
    shared_->wake.reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
}

RadioPoller::~RadioPoller() {
    std::shared_ptr<Shared> s = shared_;
    {
        raii::Lock hold(s->lock);
        s->stop = true;
    }
    // Not waited for: a thread still inside a radio read owns what it uses and holds its
    // module, and ends on its own once the read returns.
    if (thread_) SetEvent(s->wake.get());
}

void RadioPoller::Request(const std::shared_ptr<RadioReadingTaker>& taker, bool libraryOnly) {
    std::shared_ptr<Shared> s = shared_;
    raii::Lock hold(s->lock);
    if (!libraryOnly && s->fresh && seams::TickCount() - s->lastTick < kFreshMs) {
        taker->TakeReading(s->lastStatus);
        return;
    }
    bool asked = false;
    for (Shared::Ask& ask : s->asks)
        if (ask.libraryOnly == libraryOnly && ask.taker.lock() == taker) asked = true;
    if (!asked) s->asks.push_back({taker, libraryOnly});
    if (!thread_ && s->wake) {
        thread_ = worker::CreateSuspended(IndicatorWorker::kStackSize, [s] { ThreadProc(s); });
        if (!thread_) return;  // the next request tries again
        SetThreadPriority(thread_.get(), THREAD_PRIORITY_IDLE);
        ResumeThread(thread_.get());
    }
    SetEvent(s->wake.get());
}

void RadioPoller::Forget() {
    raii::Lock hold(shared_->lock);
    shared_->fresh = false;
}

bool RadioPoller::HasThread() const {
    raii::Lock hold(shared_->lock);
    return static_cast<bool>(thread_);
}
