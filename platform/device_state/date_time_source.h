#pragma once
// The date and time that measurements over minutes read (battery estimates, how long a meter
// has run). On the device it is the system's; a test sets a clock of its own so that it can
// step through hours without sleeping. Beside the tick count of tick_source.h, which wraps
// after 49 days and counts no date.
#include <windows.h>

#include <functional>

namespace seams {

// 100-nanosecond units, as FILETIME counts them.
constexpr LONGLONG kTimeUnitsPerSecond = 10000000;

// The current local date and time in 100-ns units since 1601: the test's clock when one is
// set, else the system's.
LONGLONG Now();
// An empty function brings the system's clock back.
void SetClockSource(std::function<LONGLONG()> source);

}  // namespace seams
