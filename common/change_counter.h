#pragma once
// The change counter "cfgid" of a settings key: the writer of a change raises it by one, and a
// running panel reloads when it differs from the value it last saw. A raise is one step across
// processes (a named mutex around its read and its write), so two programs saving at once each
// count. A panel reads the counter without the mutex, and the saves of the home screen's thread
// raise it without waiting (PendingChangeCount): a paused or hung writer cannot stall the home
// screen.
#include <windows.h>

#include "settings_key.h"

// The value's name, and the mutex that every raise of every product's counter takes.
extern const wchar_t kChangeCounterName[];   // "cfgid"
extern const wchar_t kChangeCounterMutex[];  // "Movarin.ChangeCounter"

// How long a raise waits for another program's raise to end before it gives up.
constexpr DWORD kChangeCounterWaitMs = 2000;

// The stored counter: a REG_DWORD, or a count stored as decimal text ("7"); 0 when it is
// missing or of another form. Takes no lock.
DWORD ReadChangeCounter(SettingsKey& key);

// Raises the counter of `key` by one and stores it as a REG_DWORD. ERROR_SUCCESS with
// `raisedFrom` (when given) the value it held before; ERROR_TIMEOUT when another program held
// the mutex past `waitMs` (0: it is held now); otherwise the error of the mutex or of the
// write. Nothing is written on failure.
LONG RaiseChangeCounter(SettingsKey& key, DWORD* raisedFrom = nullptr,
                        DWORD waitMs = kChangeCounterWaitMs);

// The raises of the home screen's thread, which never waits for the mutex (another program's
// save, or a paused or hung program, may hold it): the mutex is taken only when it is free,
// and otherwise the raise stays pending, a flag that the panel's following timer events try
// again without waiting until it goes through. The change is stored already; only its
// counting is late. Raises asked for while one is pending add nothing: the one that goes
// through tells the running panels of them all.
class PendingChangeCount {
public:
    // Raises the counter of `key` when the mutex is free: ERROR_SUCCESS, with `raisedFrom` as
    // RaiseChangeCounter gives it. ERROR_IO_PENDING when another program holds the mutex: the
    // raise is pending. Otherwise RaiseChangeCounter's failure, and nothing is pending.
    LONG Raise(SettingsKey& key, DWORD* raisedFrom = nullptr);
    // The pending raise, if there is one, tried again as Raise; true when it went through now.
    bool RaiseIfPending(SettingsKey& key, DWORD* raisedFrom = nullptr);

private:
    bool pending_ = false;
};
