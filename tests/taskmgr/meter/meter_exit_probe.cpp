// Pauses meters that never ran while another thread loads a library, round after round, then
// ends with one such meter still paused. Exit code 0 when every load came through; 2 when
// one did not within 5 seconds. A process that hangs at its end never gives an exit code.
#include <windows.h>

#include "cpu_meter.h"

namespace {

constexpr int kRounds = 200;
constexpr DWORD kLoadLimitMs = 5000;

DWORD WINAPI LoadALibrary(void*) {
    if (HMODULE library = LoadLibraryW(L"version.dll")) FreeLibrary(library);
    return 0;
}

}  // namespace

int wmain() {
    for (int round = 0; round < kRounds; ++round) {
        CpuMeter meter;
        CpuMeterState row;
        meter.SetCpuState(row, 1);
        HANDLE loader = CreateThread(nullptr, 0, LoadALibrary, nullptr, 0, nullptr);
        const bool loaded = loader && WaitForSingleObject(loader, kLoadLimitMs) == WAIT_OBJECT_0;
        if (!loaded) TerminateProcess(GetCurrentProcess(), 2);  // its end would hang as well
        CloseHandle(loader);
    }
    CpuMeterState row;
    (new CpuMeter)->SetCpuState(row, 1);  // left paused for the process's end
    return 0;
}
