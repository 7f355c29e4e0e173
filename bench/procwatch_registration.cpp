#include "procwatch_registration.h"

#include <windows.h>

#include <string>

#include "owners/raii.h"
#include "running_program.h"

bool RegisterServices() {
    const std::wstring dll = testprog::BesideTest(L"Procwatch.dll");
    std::wstring line = L"regsvr32.exe /s \"" + dll + L"\"";
    STARTUPINFOW startup = {sizeof(startup)};
    PROCESS_INFORMATION info = {};
    if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info))
        return false;
    raii::UniqueHandle process(info.hProcess), thread(info.hThread);
    DWORD code = 1;
    if (WaitForSingleObject(process.get(), 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.get(), &code);
    return code == 0;
}
