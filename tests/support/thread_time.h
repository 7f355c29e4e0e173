#pragma once
// The processor time a thread has used, which a machine busy with other work does not stretch.
#include <windows.h>

// Of the calling thread, kernel and user, in ms.
inline double ThreadProcessorMs() {
    FILETIME created{}, exited{}, kernel{}, user{};
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    auto ms = [](const FILETIME& t) {
        return static_cast<double>(ULARGE_INTEGER{{t.dwLowDateTime, t.dwHighDateTime}}.QuadPart) /
               10000.0;
    };
    return ms(kernel) + ms(user);
}
