#pragma once
// The suite's one clock: the tick count that time-limited caches and the dialog guard read. On
// the device it is the system's; a test sets a clock of its own so that it can step past a
// cache's lifetime without sleeping, and every reader follows it.
#include <windows.h>

#include <functional>

namespace seams {

// The current tick count: the test's clock when one is set, else GetTickCount.
DWORD TickCount();
// An empty function brings the system's tick count back.
void SetTickSource(std::function<DWORD()> source);

// Whether `deadline` still lies ahead of `now`, across a wrap of the count: a deadline less
// than half the range ahead is ahead.
inline bool TickBefore(DWORD now, DWORD deadline) { return LONG(deadline - now) > 0; }

}  // namespace seams
