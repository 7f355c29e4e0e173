#pragma once
// The change counter "cfgid" of a settings key: the writer of a change raises it by one, and a
// running panel reloads when it differs from the value it last saw. A raise is one step across
// processes (a named mutex around its read and its write), so two programs saving at once each
// count. A panel only reads the counter and never waits on the mutex: a paused or hung writer
// cannot stall the home screen.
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
// the mutex past kChangeCounterWaitMs; otherwise the error of the mutex or of the write. Nothing
// is written on failure.
LONG RaiseChangeCounter(SettingsKey& key, DWORD* raisedFrom = nullptr);
