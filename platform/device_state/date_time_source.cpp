/*
 * Answers the current local time as a FILETIME count, from the clock a test set with
 * SetClockSource or else from the system clock.
 */
#include "device_state/date_time_source.h"

namespace seams {

namespace {
std::function<LONGLONG()> gClockSource;

LONGLONG SystemNow() {
    FILETIME utc{}, local{};
    GetSystemTimeAsFileTime(&utc);
    // If the conversion fails, the UTC time is answered unchanged.
    if (!FileTimeToLocalFileTime(&utc, &local)) local = utc;
    return static_cast<LONGLONG>(ULARGE_INTEGER{{local.dwLowDateTime, local.dwHighDateTime}}.QuadPart);
}
}  // namespace

LONGLONG Now() { return gClockSource ? gClockSource() : SystemNow(); }

void SetClockSource(std::function<LONGLONG()> source) { gClockSource = std::move(source); }

}  // namespace seams
