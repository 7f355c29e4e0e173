#include "ce_calls/ce_shell_execute.h"

#include <string>

#include "ce_calls/ce_process.h"
#include "device_state/device_files.h"

namespace seams {
namespace {
ShellExecuteHook gShellExecuteHook;
}  // namespace
void SetShellExecuteHook(ShellExecuteHook hook) { gShellExecuteHook = std::move(hook); }
}  // namespace seams

BOOL CeShellExecuteEx(SHELLEXECUTEINFOW* info) {
    if (!info) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A name outside the device names nothing on it: the call fails as for a file or folder
    // that is not there, before the system could reach this machine through it. (The system
    // would open the file in its own folder even when the folder cannot be entered.)
    const auto refuse = [info](DWORD error, UINT_PTR shellError) {
        info->hInstApp = reinterpret_cast<HINSTANCE>(shellError);
        info->hProcess = nullptr;
        SetLastError(error);
        return FALSE;
    };
    if (info->lpFile && device::OutsideDevice(info->lpFile))
        return refuse(ERROR_FILE_NOT_FOUND, SE_ERR_FNF);
    if (info->lpDirectory && device::OutsideDevice(info->lpDirectory))
        return refuse(ERROR_PATH_NOT_FOUND, SE_ERR_PNF);
    if (seams::gShellExecuteHook) return seams::gShellExecuteHook(info);

    // Device paths are mapped on a copy; the caller's record keeps its own strings. A bare
    // program name is found where the phone keeps its programs, never in this machine's
    // current folder or search path; a file that is not there fails as any missing file does.
    // Any other relative path names a place from the root of the device (device::FilePath).
    SHELLEXECUTEINFOW host = *info;
    const std::wstring file =
        info->lpFile ? device::FilePath(CeProgramPath(info->lpFile)) : std::wstring();
    const std::wstring directory =
        info->lpDirectory ? device::FilePath(info->lpDirectory) : std::wstring();
    if (info->lpFile) host.lpFile = file.c_str();
    if (info->lpDirectory) host.lpDirectory = directory.c_str();
    const BOOL ok = ShellExecuteExW(&host);
    info->hInstApp = host.hInstApp;
    info->hProcess = host.hProcess;
    return ok;
}
