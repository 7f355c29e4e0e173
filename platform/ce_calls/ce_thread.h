#pragma once
// Thread priorities as the target numbers them: 0 (time critical) to 7 (idle), 3 normal.
// Raising a thread one step means the priority number minus one.
#include <windows.h>

#define CE_THREAD_PRIORITY_TIME_CRITICAL 0
#define CE_THREAD_PRIORITY_HIGHEST 1
#define CE_THREAD_PRIORITY_ABOVE_NORMAL 2
#define CE_THREAD_PRIORITY_NORMAL 3
#define CE_THREAD_PRIORITY_BELOW_NORMAL 4
#define CE_THREAD_PRIORITY_LOWEST 5
#define CE_THREAD_PRIORITY_ABOVE_IDLE 6
#define CE_THREAD_PRIORITY_IDLE 7

// The thread's priority in the target's numbering; CE_THREAD_PRIORITY_NORMAL when unknown.
int CeGetThreadPriority(HANDLE thread);
// Sets a priority of the target's numbering; FALSE outside 0..7.
BOOL CeSetThreadPriority(HANDLE thread, int priority);
