#pragma once
// Starting the suite's programs from the install folder, with one fixed text for failures.
#include <windows.h>

#include <string>

#include "owners/raii.h"
#include "settings_key.h"

// A started program. Its process and thread handles are closed when this goes away; a caller
// that waits for the program or reads its exit code does so before.
struct StartedProgram {
    raii::UniqueHandle process;
    raii::UniqueHandle thread;
    DWORD processId = 0;
    DWORD threadId = 0;
};

// Starts InstallPath(installKey, fileName) with `arguments` (may be null). S_OK, or on failure
// a failure HRESULT (0x8007xxxx from the system error, E_FAIL when the system gives no code)
// with `errorText` = "Failed run <path> with error <code in hex>". E_INVALIDARG without a
// record or a file name. `started` is emptied first and filled on success.
HRESULT RunInstalledProgram(SettingsKey& installKey, const wchar_t* fileName,
                            const wchar_t* arguments, StartedProgram* started,
                            std::wstring* errorText);

// The same, showing the error text in a message box titled "Movarin Error" on failure.
HRESULT RunInstalledProgramOrReport(SettingsKey& installKey, const wchar_t* fileName,
                                    const wchar_t* arguments, StartedProgram* started);
