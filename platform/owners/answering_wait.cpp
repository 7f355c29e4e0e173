/*
 * Waits on one handle, answering sent messages between wakes, until it is signalled, times out or
 * fails.
 */
#include "owners/answering_wait.h"

DWORD WaitAnsweringSentMessages(HANDLE handle, DWORD ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        DWORD left = INFINITE;
        if (ms != INFINITE) {
            const DWORD spent = GetTickCount() - start;
            // The whole bound's remainder: with ms 100 and 130 spent, 0, so the next wait only
            // polls.
            left = spent >= ms ? 0 : ms - spent;
        }
        const DWORD woken = MsgWaitForMultipleObjects(1, &handle, FALSE, left, QS_SENDMESSAGE);
        if (woken != WAIT_OBJECT_0 + 1) return woken;
        // Peeking answers the sent messages; it removes nothing.
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}
