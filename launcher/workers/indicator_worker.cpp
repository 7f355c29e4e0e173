#include "indicator_worker.h"

#include <atomic>

#include "radio_access.h"
#include "radio_poller.h"
#include "telephony_access.h"
#include "test_hooks/tick_source.h"
#include "owners/worker_thread.h"

// Fields written by one thread and read by another without the lock are atomic; the lock
// orders the status and its posted mark and the end of a run.
struct IndicatorWorker::State final : RadioReadingTaker {
    std::atomic<bool> statusPosted{true};
    std::atomic<int> mode{0};
    std::atomic<int> running{kNotStarted};
    std::atomic<int> status{kNone};
    std::atomic<int> target{0};
    raii::CriticalSection lock;
    std::atomic<DWORD> deadline{0};
    std::atomic<int> runFlag{0};  // 0 never started, 1 run, 2 stop
    std::atomic<unsigned> run{0};  // which start the live thread belongs to

    // The radio's poller hands its reading in as SetStatus does.
    void TakeReading(int value) override {
        raii::Lock hold(lock);
        if (status != IndicatorWorker::kChanging && !statusPosted) {
            statusPosted = true;
            status = value;
        }
    }
};

namespace {

using State = IndicatorWorker::State;

void SwitchBluetooth(RadioAccess& radio, int target) {
    DWORD mode = 0;
    if (target == IndicatorWorker::kTargetOn) {
        mode = BTH_DISCOVERABLE;
    } else if (target == IndicatorWorker::kTargetOff) {
        mode = BTH_POWER_OFF;
    } else {
        // Toggling steps off -> discoverable -> connectable -> off.
        DWORD current = 0;
        if (!radio.BluetoothMode(true, current)) return;
        if (current == BTH_POWER_OFF) mode = BTH_DISCOVERABLE;
        else if (current == BTH_CONNECTABLE) mode = BTH_POWER_OFF;
        else if (current == BTH_DISCOVERABLE) mode = BTH_CONNECTABLE;
        else return;
    }
    // The outcome shows in the radio's next poll.
    radio.SetBluetoothMode(mode);
}

void SwitchWifi(RadioAccess& radio, int target) {
    bool on = target == IndicatorWorker::kTargetOn;
    if (target == IndicatorWorker::kTargetToggle) {
        bool current = false;
        // An unreadable state counts as off, so a toggle switches the radio on.
        on = !(radio.WifiPowerState(current) && current);
    }
    radio.SetWifiPower(on);
}

// One switch in the set mode, then the run is finished. Polling is the radio's poller's.
void ThreadProc(const std::shared_ptr<State>& s, unsigned run) {
    RadioAccess radio;  // this run's own libraries and registry handles
    if (!(s->runFlag == 1 && s->run == run)) return;  // running is left as it is
    switch (s->mode) {
    case IndicatorWorker::kSetBluetooth:
        SwitchBluetooth(radio, s->target);
        break;
    case IndicatorWorker::kSetWifi:
        SwitchWifi(radio, s->target);
        break;
    case IndicatorWorker::kSetGsm:
        TelephonyRecord(kTelephonySwitchApp).SetGsmRadio(s->target);
        break;
    default:
        break;
    }
    raii::Lock hold(s->lock);
    if (s->run == run) s->running = IndicatorWorker::kFinished;
}

}  // namespace

IndicatorWorker::IndicatorWorker() : state_(std::make_shared<State>()) {}

IndicatorWorker::~IndicatorWorker() { Stop(); }

void IndicatorWorker::Start(DWORD stackSize) {
    if (thread_) return;
    std::shared_ptr<State> s = state_;
    unsigned run = 0;
    {
        raii::Lock hold(s->lock);
        run = ++s->run;  // a thread left over from an earlier start stands down
    }
    thread_ = worker::CreateSuspended(stackSize, [s, run] { ThreadProc(s, run); });
    if (!thread_) return;  // the next start tries again
    s->runFlag = 1;
    s->running = kRunning;
    SetThreadPriority(thread_.get(), THREAD_PRIORITY_IDLE);
    ResumeThread(thread_.get());
}

void IndicatorWorker::Stop() {
    poller_.reset();
    state_->runFlag = 2;
    // Not waited for: the host's thread never waits on a worker. A thread still inside a radio
    // switch owns what it uses and holds its module; it ends on its own once the switch
    // returns, and writes nothing into a later start's run.
    thread_.reset();
}

int IndicatorWorker::Query(int pollMode) {
    int status = state_->status;
    if (status == kChanging) {
        state_->status = kNone;
        status = kNone;
    }
    if (state_->mode != pollMode || !poller_) poller_ = RadioPoller::For(pollMode);
    state_->mode = pollMode;
    state_->statusPosted = false;
    if (poller_) {
        const DWORD deadline = state_->deadline;
        // The deadline was set from the same clock, so a test clock and a wrap of the count
        // both read right.
        const bool libraryOnly = pollMode == kPollBluetooth && deadline != 0 &&
                                 seams::TickBefore(seams::TickCount(), deadline);
        poller_->Request(state_, libraryOnly);
    }
    return status;
}

void IndicatorWorker::SetStatus(int value) { state_->TakeReading(value); }

void IndicatorWorker::MarkChanging() {
    {
        raii::Lock hold(state_->lock);
        state_->status = kChanging;
        state_->statusPosted = true;
    }
    // What the poller read before the switch no longer holds.
    if (poller_) poller_->Forget();
}

int IndicatorWorker::Mode() const { return state_->mode; }
void IndicatorWorker::SetMode(int mode) { state_->mode = mode; }
int IndicatorWorker::Target() const { return state_->target; }
void IndicatorWorker::SetTarget(int target) { state_->target = target; }
int IndicatorWorker::RunningState() const { return state_->running; }
int IndicatorWorker::Status() const { return state_->status; }
void IndicatorWorker::SetDeadline(DWORD tick) { state_->deadline = tick; }
