/*
 * Provides the same seams with fixed state: message boxes go to the hook or to MessageBoxW, waits
 * are divided by a divisor that starts at 1, and program starts fail with
 * ERROR_CALL_NOT_IMPLEMENTED unless a hook answers.
 */
#include "test_seams.h"

namespace seams {

namespace {
MessageBoxHook gMessageBoxHook;
DWORD gWaitDivisor = 1;
ProgramStartHook gProgramStartHook;
}  // namespace

void SetMessageBoxHook(MessageBoxHook hook) { gMessageBoxHook = std::move(hook); }

int ShowMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
    if (gMessageBoxHook) return gMessageBoxHook(owner, text, caption, type);
    return MessageBoxW(owner, text, caption, type);
}

// Zero is stored as 1, so Wait never divides by zero.
void SetWaitDivisor(DWORD divisor) { gWaitDivisor = divisor ? divisor : 1; }

void Wait(DWORD milliseconds) { Sleep(milliseconds / gWaitDivisor); }

void SetProgramStartHook(ProgramStartHook hook) { gProgramStartHook = std::move(hook); }

bool HasProgramStartHook() { return static_cast<bool>(gProgramStartHook); }

BOOL StartProgram(const wchar_t* applicationPath, const wchar_t* commandLine,
                  PROCESS_INFORMATION* info) {
    if (!gProgramStartHook) {
        SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
        return FALSE;
    }
    return gProgramStartHook(applicationPath, commandLine, info);
}

}  // namespace seams
