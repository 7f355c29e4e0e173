/*
 * Registers Procwatch.dll from beside the test by running regsvr32 silently, and counts it
 * registered only on exit code 0 within a minute.
 */
#include "procwatch_registration.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "owners/raii.h"
#include "running_program.h"

bool RegisterServices() {
    const std::wstring dll = testprog::BesideTest(L"Procwatch.dll");
    // CreateProcessW may write into its command line, so it gets the string's own buffer; the
    // quotes keep a path with spaces whole.
    std::wstring line = L"regsvr32.exe /s \"" + dll + L"\"";
    STARTUPINFOW startup = {sizeof(startup)};
    PROCESS_INFORMATION info = {};
    bool registered = false;
    if (CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &info)) {
        raii::UniqueHandle process(info.hProcess), thread(info.hThread);
        // Starts nonzero, so a wait that times out or fails counts as not registered.
        DWORD code = 1;
        if (WaitForSingleObject(process.get(), 60000) == WAIT_OBJECT_0)
            GetExitCodeProcess(process.get(), &code);
        registered = code == 0;
    }
    if (!registered) std::printf("Procwatch.dll could not be registered\n");
    return registered;
}
