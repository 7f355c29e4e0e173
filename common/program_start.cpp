/*
 * Starts one of the suite's programs from the install folder and hands its process and thread
 * handles to a StartedProgram that owns them. On failure it builds a message text and turns the
 * system error into a failure HRESULT. The reporting variant shows that text in a message box.
 */
#include "program_start.h"

#include <cwchar>

#include "ce_calls/ce_process.h"
#include "install_folder.h"
#include "test_hooks/test_seams.h"

namespace {

std::wstring FailureText(const std::wstring& path, DWORD code) {
    wchar_t hex[16] = {};
    // The code is printed in hex without leading zeros, so code 2 reads "2".
    swprintf(hex, 16, L"%x", static_cast<unsigned>(code));
    return L"Failed run " + path + L" with error " + hex;
}

// A failed start must never read as success: a missing system code becomes E_FAIL.
HRESULT FailureResult(DWORD code) {
    if (code == 0) return E_FAIL;
    // A code that already has its high bit set is taken as an HRESULT and passed through
    // unchanged.
    if (static_cast<LONG>(code) < 0) return static_cast<HRESULT>(code);
    // Win32 code 2 becomes 0x80070002.
    return static_cast<HRESULT>((code & 0xFFFF) | 0x80070000);
}

}  // namespace

HRESULT RunInstalledProgram(SettingsKey& installKey, const wchar_t* fileName,
                            const wchar_t* arguments, StartedProgram* started,
                            std::wstring* errorText) {
    if (!started || !fileName) return E_INVALIDARG;
    const std::wstring path = InstallPath(installKey, fileName);
    *started = StartedProgram();
    PROCESS_INFORMATION info = {};
    if (CeCreateProcess(path.c_str(), arguments, &info)) {
        started->process.reset(info.hProcess);
        started->thread.reset(info.hThread);
        started->processId = info.dwProcessId;
        started->threadId = info.dwThreadId;
        return S_OK;
    }
    // The error is read at once, before any other call can change it.
    const DWORD code = GetLastError();
    if (errorText) *errorText = FailureText(path, code);
    return FailureResult(code);
}

HRESULT RunInstalledProgramOrReport(SettingsKey& installKey, const wchar_t* fileName,
                                    const wchar_t* arguments, StartedProgram* started) {
    std::wstring errorText;
    const HRESULT hr = RunInstalledProgram(installKey, fileName, arguments, started, &errorText);
    // The text is empty only for the E_INVALIDARG return, which shows no box.
    if (FAILED(hr) && !errorText.empty())
        seams::ShowMessageBox(nullptr, errorText.c_str(), L"Movarin Error", MB_ICONHAND | MB_OK);
    return hr;
}
