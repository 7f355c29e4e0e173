#include "ce_calls/ce_thread.h"

namespace {

// The desktop's nearest level for each of the target's eight; ABOVE_IDLE has no desktop
// level of its own and shares LOWEST.
constexpr int kDesktopLevels[8] = {
    THREAD_PRIORITY_TIME_CRITICAL, THREAD_PRIORITY_HIGHEST, THREAD_PRIORITY_ABOVE_NORMAL,
    THREAD_PRIORITY_NORMAL,        THREAD_PRIORITY_BELOW_NORMAL, THREAD_PRIORITY_LOWEST,
    THREAD_PRIORITY_LOWEST,        THREAD_PRIORITY_IDLE,
};

}  // namespace

int CeGetThreadPriority(HANDLE thread) {
    const int level = GetThreadPriority(thread);
    if (level == THREAD_PRIORITY_ERROR_RETURN) return CE_THREAD_PRIORITY_NORMAL;
    for (int ce = 0; ce < 8; ++ce)
        if (kDesktopLevels[ce] == level) return ce;
    return level > THREAD_PRIORITY_HIGHEST ? CE_THREAD_PRIORITY_TIME_CRITICAL
                                           : CE_THREAD_PRIORITY_IDLE;
}

BOOL CeSetThreadPriority(HANDLE thread, int priority) {
    if (priority < 0 || priority > 7) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return SetThreadPriority(thread, kDesktopLevels[priority]);
}
