#pragma once
// A wait of a thread that owns windows: what other threads send to its windows meanwhile is
// answered, so that none of them waits on what this thread waits for. Posted messages stay
// queued for the thread's own loop.
#include <windows.h>

// Waits up to `ms` (INFINITE: no bound) for `handle`: WAIT_OBJECT_0 once it is signalled,
// WAIT_TIMEOUT after `ms`, WAIT_FAILED when it cannot be waited for.
DWORD WaitAnsweringSentMessages(HANDLE handle, DWORD ms);
