/*
 * Routes message boxes, fixed waits, program starts and file writes through process-wide hooks.
 * Each call uses its hook when one is set and otherwise behaves as on the device, except
 * StartProgram, which fails with ERROR_CALL_NOT_IMPLEMENTED when no hook is set. Waits are divided
 * by a divisor that a test sets, or that is read once from the device state on first use.
 */
#include "test_hooks/test_seams.h"

#include "device_state/device_state.h"
#include "screen/phone_message_box.h"

namespace seams {

namespace {
MessageBoxHook gMessageBoxHook;
DWORD gWaitDivisor = 0;  // 0: none set in this process yet
ProgramStartHook gProgramStartHook;
FileWriteHook gFileWriteHook;
}  // namespace

void SetMessageBoxHook(MessageBoxHook hook) { gMessageBoxHook = std::move(hook); }

int ShowMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
    if (gMessageBoxHook) return gMessageBoxHook(owner, text, caption, type);
    return PhoneMessageBox(owner, text, caption, type);
}

// Zero is stored as 1, which keeps waits unchanged and keeps Scaled from dividing by zero.
void SetWaitDivisor(DWORD divisor) { gWaitDivisor = divisor ? divisor : 1; }

void Wait(DWORD milliseconds) { Sleep(Scaled(milliseconds)); }

DWORD Scaled(DWORD milliseconds) {
    // A program the test starts (regsvr32, a screen) takes the divisor from the device.
    if (gWaitDivisor == 0) {
        const DWORD divisor = device::ReadDword(L"WaitDivisor", 1);
        gWaitDivisor = divisor ? divisor : 1;
    }
    // Integer division: with divisor 4, a 1000 ms wait becomes 250, and any wait shorter than the
    // divisor becomes 0.
    return milliseconds / gWaitDivisor;
}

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

void SetFileWriteHook(FileWriteHook hook) { gFileWriteHook = std::move(hook); }

BOOL WriteFileData(HANDLE file, const void* data, DWORD bytes, DWORD* written) {
    if (gFileWriteHook) return gFileWriteHook(file, data, bytes, written);
    return ::WriteFile(file, data, bytes, written, nullptr);
}

}  // namespace seams
