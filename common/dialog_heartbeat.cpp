// The open dialog's side of the re-open guard: its heartbeat, kept in its program and stored
// when a look asks for it, and its look again after its program stood still.
#include <atomic>
#include <mutex>
#include <vector>

#include "dialog.h"
#include "dialog_guard.h"
#include "dialog_guard_internal.h"
#include "settings_key.h"
#include "ce_calls/ce_window.h"

using namespace dialog_guard_internal;

namespace {

// A look that a request made while this dialog's program stood still went unanswered for
// kAnswerMilliseconds; the dialog's thread, which takes a message at least every
// kGuardPeriodMs, looks again at its next message when half of that has gone by since its last
// look, so it always looks after such a stop, however short.
constexpr DWORD kLookAgainMs = kAnswerMilliseconds / 2;

DWORD HandleValue(HWND window) { return static_cast<DWORD>(HandleToLong(window)); }

bool IsDialogWindow(HWND window) {
    wchar_t name[8] = {};
    GetClassNameW(window, name, 8);
    return wcscmp(name, L"#32770") == 0;
}

void EndOne(HWND dialog) {
    if (auto* own = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(dialog)))
        own->EndDialog(IDCANCEL);
    else
        ::EndDialog(dialog, IDCANCEL);
}

// The guarded dialog goes without its OK or Cancel running (they may save), and so does every
// dialog and message box its thread runs over it, whose loops would otherwise keep it.
void EndDialogAndWhatItRuns(HWND window) {
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    for (HWND above = GetWindow(window, GW_HWNDPREV); above;
         above = GetWindow(above, GW_HWNDPREV))
        if (GetWindowThreadProcessId(above, nullptr) == thread && IsDialogWindow(above))
            EndOne(above);
    EndOne(window);
}

LRESULT CALLBACK LookBeforeInput(int code, WPARAM removed, LPARAM message);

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
          key_(GuardValuesOf(dialog).product, L"Movarin"),
          beat_(Now()),
          lastLook_(Now()),
          ask_(CreateEventW(nullptr, FALSE, FALSE, AskName(dialog, window).c_str())),
          answered_(CreateEventW(nullptr, FALSE, FALSE, AnsweredName(dialog, window).c_str())),
          stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        if (ask_ && answered_ && stop_)
            answerer_.reset(CreateThread(nullptr, 0, &Heartbeat::Answer, this, 0, nullptr));
        // The dialog's own thread looks again before each input it takes.
        if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId())
            hook_.reset(SetWindowsHookExW(WH_GETMESSAGE, &LookBeforeInput, nullptr,
                                          GetCurrentThreadId()));
    }
    ~Heartbeat() {
        if (answerer_) {
            SetEvent(stop_.get());
            WaitForSingleObject(answerer_.get(), INFINITE);
        }
    }
    Heartbeat(const Heartbeat&) = delete;
    Heartbeat& operator=(const Heartbeat&) = delete;

    HWND window() const { return window_; }
    bool LooksBeforeInputOfThisThread() const {
        return hook_ && GetWindowThreadProcessId(window_, nullptr) == GetCurrentThreadId();
    }
    void Beat() {
        beat_ = Now();
        running_ = true;
    }

    // On the dialog's thread, before it takes input or stamps: when its last look is long
    // enough ago that a request may have passed it over meanwhile, it looks again. A dialog
    // that another took the place of brings that one forward and goes; one that finds none
    // alive names itself again. False once it has given way.
    bool LookAgainIfDue(SettingsKey* key = nullptr) {
        if (gaveWay_) return false;
        if (Now() - lastLook_ < kLookAgainMs) return true;
        lastLook_ = Now();
        SettingsKey& look = key ? *key : key_;
        const DialogGuardValues& values = GuardValuesOf(dialog_);
        if (look.GetDWORD(values.hwndValue, 0) == HandleValue(window_)) return true;
        if (HWND live = LiveGuardedDialog(look, dialog_, window_)) {
            gaveWay_ = true;
            CeBringRunningDialogForward(live);
            EndDialogAndWhatItRuns(window_);
            return false;
        }
        // A failed write leaves the dialog unnamed again: a second request then opens
        // another, which is all a guard that cannot write can do.
        look.SetDWORD(values.tickValue, Now());
        look.SetDWORD(values.hwndValue, HandleValue(window_));
        return true;
    }

private:
    static DWORD WINAPI Answer(void* self) {
        Heartbeat& heartbeat = *static_cast<Heartbeat*>(self);
        const DialogGuardValues& values = GuardValuesOf(heartbeat.dialog_);
        SettingsKey key(values.product, L"Movarin");
        const HANDLE waits[] = {heartbeat.stop_.get(), heartbeat.ask_.get()};
        while (WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
            // A dialog that another took the place of while its program stood still answers
            // no more: the tick stored now is that one's, which it must not overwrite.
            if (key.GetDWORD(values.hwndValue, 0) != HandleValue(heartbeat.window_)) continue;
            // The answer is only a moment late for the asker, who judges by the stored tick
            // after its wait: a failed write leaves the last stored one, stale in time.
            key.SetDWORD(values.tickValue, heartbeat.running_ ? DWORD(heartbeat.beat_) : Now());
            SetEvent(heartbeat.answered_.get());
        }
        return 0;
    }

    GuardedDialog dialog_;
    HWND window_;
    SettingsKey key_;  // the dialog's thread's, for its looks before input
    std::atomic<DWORD> beat_;
    std::atomic<bool> running_{false};
    DWORD lastLook_;        // the dialog's thread's
    bool gaveWay_ = false;  // the dialog's thread's
    raii::UniqueHandle ask_, answered_, stop_, answerer_;
    raii::UniqueHook hook_;
};

// The heartbeats of this process, by dialog. Each is made and deleted on its dialog's thread.
// Left to the system at the process's end: its threads are gone by then.
Heartbeat* gHeartbeat[kGuardedDialogCount] = {};
std::mutex gHeartbeatLock;
// Set while this thread looks again, which may take messages of its own.
thread_local bool tLooking = false;

bool TakesInput(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && message != WM_MOUSEMOVE) ||
           message == WM_COMMAND || message == WM_SYSCOMMAND || message == WM_TIMER;
}

// Whether this thread's guarded dialogs are still the ones the guard names, after a look again
// where one is due.
bool StillNamed() {
    if (tLooking) return true;
    std::vector<Heartbeat*> own;
    {
        std::lock_guard<std::mutex> lock(gHeartbeatLock);
        for (Heartbeat* heartbeat : gHeartbeat)
            if (heartbeat && heartbeat->LooksBeforeInputOfThisThread()) own.push_back(heartbeat);
    }
    tLooking = true;
    bool named = true;
    for (Heartbeat* heartbeat : own) named = heartbeat->LookAgainIfDue() && named;
    tLooking = false;
    return named;
}

// Every input, command and timer of the dialog's thread passes here before it is handled: one
// that comes after the dialog gave way is dropped, so that a dialog passed over while its
// program stood still saves nothing over the one in its place.
LRESULT CALLBACK LookBeforeInput(int code, WPARAM removed, LPARAM message) {
    auto* msg = reinterpret_cast<MSG*>(message);
    if (code == HC_ACTION && removed == PM_REMOVE && msg && TakesInput(msg->message) &&
        !StillNamed())
        msg->message = WM_NULL;
    return CallNextHookEx(nullptr, code, removed, message);
}

}  // namespace

void StampDialogGuard(SettingsKey& key, GuardedDialog dialog, HWND window) {
    const DialogGuardValues& values = GuardValuesOf(dialog);
    Heartbeat* open = nullptr;
    {
        std::lock_guard<std::mutex> lock(gHeartbeatLock);
        Heartbeat*& heartbeat = gHeartbeat[static_cast<int>(dialog)];
        if (heartbeat && heartbeat->window() == window) {
            open = heartbeat;
        } else {
            delete heartbeat;
            heartbeat = nullptr;
        }
    }
    if (open) {
        // The dialog's own stamps after the first stay here, until a request asks.
        open->Beat();
        open->LookAgainIfDue(&key);
        return;
    }
    // The request that opened this dialog may have stood still after its look at the guard
    // (its program stopped), and been passed over: then the dialog that the others opened
    // meanwhile is the one, and comes forward in place of this one, which goes unshown.
    if (HWND live = LiveGuardedDialog(key, dialog, window)) {
        EndOpeningLock(dialog);
        CeBringRunningDialogForward(live);
        EndDialogAndWhatItRuns(window);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(gHeartbeatLock);
        gHeartbeat[static_cast<int>(dialog)] = new Heartbeat(dialog, window);
    }
    // A failed write leaves the dialog unnamed: its next look names it again.
    key.SetDWORD(values.tickValue, Now());
    key.SetDWORD(values.hwndValue, HandleValue(window));
    // The dialog can be found now: a request waiting to open it may look.
    EndOpeningLock(dialog);
}

void ClearDialogGuard(SettingsKey& key, GuardedDialog dialog) {
    const DialogGuardValues& values = GuardValuesOf(dialog);
    HWND own = nullptr;
    {
        std::lock_guard<std::mutex> lock(gHeartbeatLock);
        Heartbeat*& heartbeat = gHeartbeat[static_cast<int>(dialog)];
        if (heartbeat) own = heartbeat->window();
        delete heartbeat;  // answers no more
        heartbeat = nullptr;
    }
    // Only the values that name this process's dialog go: a dialog that went unshown, or was
    // passed over, leaves the other program's in place.
    if (!own || key.GetDWORD(values.hwndValue, 0) != HandleValue(own)) return;
    key.SetDWORD(values.tickValue, 0);
    key.SetDWORD(values.hwndValue, 0);
}
