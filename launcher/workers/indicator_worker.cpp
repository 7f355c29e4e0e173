#include "indicator_worker.h"

#include <atomic>
#include <optional>

#include "radio_access.h"
#include "telephony_access.h"
#include "test_hooks/test_seams.h"
#include "test_hooks/tick_source.h"
#include "owners/worker_thread.h"

// Fields written by one thread and read by another without the lock are atomic; the lock
// orders the status and its posted mark and the end of a run.
struct IndicatorWorker::State {
    std::atomic<bool> statusPosted{true};
    std::atomic<int> mode{0};
    std::atomic<int> running{kNotStarted};
    std::atomic<int> status{kNone};
    std::atomic<int> target{0};
    raii::CriticalSection lock;
    std::atomic<DWORD> deadline{0};
    std::atomic<int> runFlag{0};  // 0 never started, 1 run, 2 stop
    std::atomic<unsigned> run{0};  // which start the live thread belongs to
};

namespace {

using State = IndicatorWorker::State;

bool StillWanted(const State& s, unsigned run) { return s.runFlag == 1 && s.run == run; }

// SetStatus on behalf of a thread: a thread of an earlier start posts nothing.
void Post(State& s, unsigned run, int value) {
    raii::Lock hold(s.lock);
    if (s.run != run) return;
    if (s.status != IndicatorWorker::kChanging && !s.statusPosted) {
        s.statusPosted = true;
        s.status = value;
    }
}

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

void ThreadProc(const std::shared_ptr<State>& s, unsigned run) {
    RadioAccess radio;  // this run's own libraries and registry handles
    std::optional<TelephonyRecord> pollRecord;
    for (;;) {
        if (!StillWanted(*s, run)) return;  // running is left as it is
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
        case IndicatorWorker::kPollGsm:
            if (!s->statusPosted) {
                if (!pollRecord) pollRecord.emplace(kTelephonyPollApp);
                Post(*s, run, pollRecord->GsmRadioOn() ? IndicatorWorker::kOn : IndicatorWorker::kOff);
            }
            break;
        case IndicatorWorker::kPollWifi:
            if (!s->statusPosted) {
                bool on = false;
                const bool known = radio.WifiPowerState(on);
                Post(*s, run, known && on ? IndicatorWorker::kOn : IndicatorWorker::kOff);
            }
            break;
        case IndicatorWorker::kPollBluetooth:
            if (!s->statusPosted) {
                const DWORD deadline = s->deadline;
                // The deadline was set from the same clock, so a test clock and a wrap of the
                // count both read right.
                const bool libraryOnly =
                    deadline != 0 && seams::TickBefore(seams::TickCount(), deadline);
                DWORD mode = 0;
                if (radio.BluetoothMode(libraryOnly, mode)) {
                    Post(*s, run,
                         mode == BTH_POWER_OFF       ? IndicatorWorker::kOff
                         : mode == BTH_DISCOVERABLE ? IndicatorWorker::kDiscoverable
                                                    : IndicatorWorker::kOn);
                }
            }
            break;
        default:
            break;
        }
        Sleep(10);
        const int mode = s->mode;
        if (mode < IndicatorWorker::kPollGsm || mode > IndicatorWorker::kPollBluetooth) break;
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
    state_->runFlag = 2;
    if (!thread_) return;
    // A thread still inside a radio switch after the wait owns what it uses and ends on its
    // own once the switch returns, so it is safe to forget it here.
    WaitForSingleObject(thread_.get(), seams::Scaled(kStopWaitMs));
    thread_.reset();
}

int IndicatorWorker::Query(int pollMode) {
    int status = state_->status;
    if (status == kChanging) {
        state_->status = kNone;
        status = kNone;
    }
    state_->mode = pollMode;
    if (state_->statusPosted) {
        state_->statusPosted = false;
    } else if (state_->runFlag != 1) {
        Stop();
        Start(kStackSize);
    }
    return status;
}

void IndicatorWorker::SetStatus(int value) {
    raii::Lock hold(state_->lock);
    if (state_->status != kChanging && !state_->statusPosted) {
        state_->statusPosted = true;
        state_->status = value;
    }
}

void IndicatorWorker::MarkChanging() {
    raii::Lock hold(state_->lock);
    state_->status = kChanging;
    state_->statusPosted = true;
}

int IndicatorWorker::Mode() const { return state_->mode; }
void IndicatorWorker::SetMode(int mode) { state_->mode = mode; }
int IndicatorWorker::Target() const { return state_->target; }
void IndicatorWorker::SetTarget(int target) { state_->target = target; }
int IndicatorWorker::RunningState() const { return state_->running; }
int IndicatorWorker::Status() const { return state_->status; }
void IndicatorWorker::SetDeadline(DWORD tick) { state_->deadline = tick; }
