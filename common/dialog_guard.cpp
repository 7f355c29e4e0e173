#include "dialog_guard.h"

#include <atomic>
#include <mutex>
#include <string>

#include "ce_calls/ce_window.h"
#include "settings_key.h"
#include "test_hooks/tick_source.h"

namespace {

constexpr DWORD kFreshMilliseconds = 5000;
// Room for the title, with its terminating NUL.
constexpr int kTitleChars = 50;

const DialogGuardValues kGuardTable[] = {
    // LauncherDetails
    {L"Launcher", L"DialogDetailsLastHWnd", L"DialogDetailsLastTimer", L"Movarin Launcher"},
    // TaskManagerOptions
    {L"TaskManager", L"DialogDetailsLastHWnd", L"DialogDetailsLastTimer", L"Movarin Manager"},
    // TaskManagerAbout
    {L"TaskManager", L"DialogAboutLastHWnd", L"DialogAboutLastTimer", L"Movarin Manager"},
    // DialerDetails
    {L"Dialer", L"DialerOptionsLastHWnd", L"DialerOptionsLastTimer", L"Movarin Dialer"},
    // DialerAbout
    {L"Dialer", L"DialerAboutLastHWnd", L"DialerAboutLastTimer", L"Movarin Dialer"},
    // DesktopChooser
    {L"Desktop", L"DialogDetailsLastHWnd", L"DialogDetailsLastTimer", L"Movarin Desktop"},
    // DesktopAbout
    {L"Desktop", L"DialogAboutLastHWnd", L"DialogAboutLastTimer", L"Movarin Desktop"},
};

// The suite's one clock, which a test sets for every time-limited check at once.
DWORD Now() { return seams::TickCount(); }

constexpr int kGuardedDialogCount = static_cast<int>(sizeof(kGuardTable) / sizeof(kGuardTable[0]));
// How long a request waits for the open dialog's program to answer its question for a heartbeat;
// one that does not answer in time is judged by the heartbeat stored last.
constexpr DWORD kAnswerMilliseconds = 1000;
// Opening locks one after another: waiters that pass over a holder that stamped nothing within
// 5000 ms take turns at the next one.
constexpr int kLockLevels = 4;

// The opening lock that a request of this thread holds for each dialog, until that dialog's
// first stamp or the request's end.
thread_local HANDLE tHeldLock[kGuardedDialogCount] = {};

// One name per dialog, the same in every process.
std::wstring GuardName(GuardedDialog dialog, const wchar_t* what) {
    const DialogGuardValues& values = GuardValuesOf(dialog);
    return std::wstring(L"MovarinDialogGuard.") + values.product + L"." + values.hwndValue + L"." +
           what;
}

void EndOpeningLock(GuardedDialog dialog) {
    HANDLE& held = tHeldLock[static_cast<int>(dialog)];
    if (!held) return;
    ReleaseMutex(held);
    held = nullptr;
}

// The heartbeat of a guarded dialog open in this process. Its stamps after the first are kept
// here, not in the registry; a request that finds the dialog asks, and a thread of the guard
// answers by storing the heartbeat then. Until the dialog's thread stamps a second time (its
// message loop runs) it may be filling its lists for as long as that takes: the answer is
// then the moment of asking.
class Heartbeat {
public:
    Heartbeat(GuardedDialog dialog, HWND window)
        : dialog_(dialog),
          window_(window),
          beat_(Now()),
          ask_(CreateEventW(nullptr, FALSE, FALSE, GuardName(dialog, L"Ask").c_str())),
          answered_(CreateEventW(nullptr, FALSE, FALSE, GuardName(dialog, L"Answered").c_str())),
          stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        if (ask_ && answered_ && stop_)
            thread_.reset(CreateThread(nullptr, 0, &Heartbeat::Answer, this, 0, nullptr));
    }
    ~Heartbeat() {
        if (thread_) {
            SetEvent(stop_.get());
            WaitForSingleObject(thread_.get(), INFINITE);
        }
    }
    Heartbeat(const Heartbeat&) = delete;
    Heartbeat& operator=(const Heartbeat&) = delete;

    HWND window() const { return window_; }
    void Beat() {
        beat_ = Now();
        running_ = true;
    }

private:
    static DWORD WINAPI Answer(void* self) {
        Heartbeat& heartbeat = *static_cast<Heartbeat*>(self);
        const DialogGuardValues& values = GuardValuesOf(heartbeat.dialog_);
        SettingsKey key(values.product, L"Movarin");
        const HANDLE waits[] = {heartbeat.stop_.get(), heartbeat.ask_.get()};
        while (WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
            key.SetDWORD(values.tickValue, heartbeat.running_ ? DWORD(heartbeat.beat_) : Now());
            SetEvent(heartbeat.answered_.get());
        }
        return 0;
    }

    GuardedDialog dialog_;
    HWND window_;
    std::atomic<DWORD> beat_;
    std::atomic<bool> running_{false};
    raii::UniqueHandle ask_, answered_, stop_, thread_;
};

// The heartbeats of this process, by dialog. Left to the system at the process's end: its
// threads are gone by then.
Heartbeat* gHeartbeat[kGuardedDialogCount] = {};
std::mutex gHeartbeatLock;

// Asks the program that runs the dialog, when it has the guard's answering thread, to store
// its heartbeat, and waits a moment for that.
void AskForHeartbeat(GuardedDialog dialog) {
    raii::UniqueHandle ask(OpenEventW(EVENT_MODIFY_STATE, FALSE, GuardName(dialog, L"Ask").c_str()));
    raii::UniqueHandle answered(
        OpenEventW(SYNCHRONIZE | EVENT_MODIFY_STATE, FALSE, GuardName(dialog, L"Answered").c_str()));
    if (!ask || !answered) return;
    ResetEvent(answered.get());
    SetEvent(ask.get());
    WaitForSingleObject(answered.get(), kAnswerMilliseconds);
}

}  // namespace

const DialogGuardValues& GuardValuesOf(GuardedDialog dialog) {
    return kGuardTable[static_cast<int>(dialog)];
}

bool GuardHeartbeatIsFresh(DWORD stamp, DWORD now) {
    // The distance in unsigned arithmetic stays right when the count wraps between the two.
    return static_cast<DWORD>(now - stamp) < kFreshMilliseconds;
}

void StampDialogGuard(SettingsKey& key, GuardedDialog dialog, HWND window) {
    const DialogGuardValues& values = GuardValuesOf(dialog);
    {
        std::lock_guard<std::mutex> lock(gHeartbeatLock);
        Heartbeat*& heartbeat = gHeartbeat[static_cast<int>(dialog)];
        if (heartbeat && heartbeat->window() == window) {
            // The dialog's own stamps after the first stay here, until a request asks.
            heartbeat->Beat();
            return;
        }
        delete heartbeat;
        heartbeat = new Heartbeat(dialog, window);
    }
    key.SetDWORD(values.tickValue, Now());
    key.SetDWORD(values.hwndValue, static_cast<DWORD>(HandleToLong(window)));
    // The dialog can be found now: a request waiting to open it may look.
    EndOpeningLock(dialog);
}

void ClearDialogGuard(SettingsKey& key, GuardedDialog dialog) {
    const DialogGuardValues& values = GuardValuesOf(dialog);
    {
        std::lock_guard<std::mutex> lock(gHeartbeatLock);
        Heartbeat*& heartbeat = gHeartbeat[static_cast<int>(dialog)];
        delete heartbeat;  // answers no more
        heartbeat = nullptr;
    }
    key.SetDWORD(values.tickValue, 0);
    key.SetDWORD(values.hwndValue, 0);
}

bool BringGuardedDialogForward(SettingsKey& key, GuardedDialog dialog) {
    const DialogGuardValues& values = GuardValuesOf(dialog);
    const DWORD stamp = key.GetDWORD(values.tickValue, 0);
    const DWORD handle = key.GetDWORD(values.hwndValue, 0);
    if (stamp == 0 || handle == 0) return false;
    HWND window = static_cast<HWND>(LongToHandle(static_cast<LONG>(handle)));
    if (!IsWindow(window)) return false;
    // Another program may have been given the same handle since: the title must match. Read
    // as the system keeps it: GetWindowText would ask a window of this process's other threads
    // for it and wait.
    wchar_t title[kTitleChars] = {};
    InternalGetWindowText(window, title, kTitleChars);
    if (title[0] == L'\0' || wcscmp(title, values.title) != 0) return false;
    // The stored heartbeat is the one of the last question: ask for the one of now.
    AskForHeartbeat(dialog);
    if (!GuardHeartbeatIsFresh(key.GetDWORD(values.tickValue, 0), Now())) return false;

    CeBringRunningDialogForward(window);
    return true;
}

GuardedDialogRequest::GuardedDialogRequest(SettingsKey& key, GuardedDialog dialog)
    : dialog_(dialog) {
    // An open dialog comes forward at once, whoever holds the opening lock.
    broughtForward_ = BringGuardedDialogForward(key, dialog);
    if (broughtForward_) return;
    // A request of this thread that holds the lock already (it is recursive) covers this one.
    if (!tHeldLock[static_cast<int>(dialog)]) {
        for (int level = 0; level < kLockLevels && !held_; ++level) {
            lock_.reset(CreateMutexW(
                nullptr, FALSE, GuardName(dialog, std::to_wstring(level).c_str()).c_str()));
            // A holder that ended without releasing leaves the lock abandoned, which is ours
            // then. One that stamps nothing within 5000 ms is passed over: the waiters then
            // take turns at the next lock, so that one of them opens the dialog and the others
            // find it.
            const DWORD waited =
                lock_ ? WaitForSingleObject(lock_.get(), kFreshMilliseconds) : WAIT_FAILED;
            if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
                tHeldLock[static_cast<int>(dialog)] = lock_.get();
                held_ = true;
            }
        }
    }
    broughtForward_ = BringGuardedDialogForward(key, dialog);
    if (broughtForward_) EndOpeningLock(dialog_);
}

GuardedDialogRequest::~GuardedDialogRequest() {
    if (held_ && tHeldLock[static_cast<int>(dialog_)] == lock_.get()) EndOpeningLock(dialog_);
}
