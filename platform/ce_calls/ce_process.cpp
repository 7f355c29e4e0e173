#include "ce_calls/ce_process.h"

#include <cwchar>
#include <vector>

#include "device_state/device_files.h"
#include "test_hooks/test_seams.h"

std::wstring CeBuildCommandLine(const wchar_t* applicationPath, const wchar_t* arguments) {
    if (!applicationPath || !*applicationPath || wcschr(applicationPath, L'"')) return {};
    std::wstring line = L"\"";
    line += applicationPath;
    line += L"\"";
    if (arguments && *arguments) {
        line += L" ";
        line += arguments;
    }
    return line;
}

std::wstring CeProgramPath(const wchar_t* applicationPath) {
    const std::wstring path = applicationPath ? applicationPath : L"";
    if (path.empty() || path.find_first_of(L"\\/:") != std::wstring::npos) return path;
    return L"\\Windows\\" + path;
}

BOOL CeCreateProcess(const wchar_t* applicationPath, const wchar_t* arguments,
                     PROCESS_INFORMATION* info) {
    if (!info) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::wstring program = CeProgramPath(applicationPath);
    applicationPath = program.c_str();
    const std::wstring line = CeBuildCommandLine(applicationPath, arguments);
    if (line.empty()) {
        SetLastError(ERROR_INVALID_NAME);
        return FALSE;
    }
    // A program outside the device is not there for it (device::OutsideDevice).
    if (device::OutsideDevice(program)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    if (seams::HasProgramStartHook())
        return seams::StartProgram(applicationPath, line.c_str(), info);

    // A device path ("\Windows\tmail.exe") names the phone's object store, never the current
    // drive; the program itself still reads only its arguments after its own quoted path.
    const std::wstring hostPath = device::FilePath(applicationPath);
    const std::wstring hostLine = CeBuildCommandLine(hostPath.c_str(), arguments);

    // CreateProcessW may write into its command line, so it gets a copy of its own.
    std::vector<wchar_t> writable(hostLine.begin(), hostLine.end());
    writable.push_back(L'\0');
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    return CreateProcessW(hostPath.c_str(), writable.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          nullptr, &startup, info);
}

DWORD CeGetModuleFileName(HANDLE process, wchar_t* fileName, DWORD size) {
    if (!fileName || size == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Room for any path, so that a short caller buffer cuts the path rather than failing.
    std::vector<wchar_t> full(32768);
    DWORD length = static_cast<DWORD>(full.size());
    if (!QueryFullProcessImageNameW(process, 0, full.data(), &length)) {
        fileName[0] = L'\0';
        return 0;
    }
    if (length < size) {
        wmemcpy(fileName, full.data(), length + 1);
        return length;
    }
    wmemcpy(fileName, full.data(), size - 1);
    fileName[size - 1] = L'\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
}
