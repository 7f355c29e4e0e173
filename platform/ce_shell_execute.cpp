/*
 * Routes shell execution through a test hook when one is set. Otherwise it maps the record's file
 * and folder from device paths with device::FilePath and runs ShellExecuteExW on a copy of the
 * record.
 */
#include "ce_shell_execute.h"

#include <string>

#include "device_files.h"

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
    if (seams::gShellExecuteHook) return seams::gShellExecuteHook(info);

    // Device paths are mapped on a copy; the caller's record keeps its own strings.
    SHELLEXECUTEINFOW host = *info;
    const std::wstring file = info->lpFile ? device::FilePath(info->lpFile) : std::wstring();
    const std::wstring directory =
        info->lpDirectory ? device::FilePath(info->lpDirectory) : std::wstring();
    if (info->lpFile) host.lpFile = file.c_str();
    if (info->lpDirectory) host.lpDirectory = directory.c_str();
    const BOOL ok = ShellExecuteExW(&host);
    // Only the outputs go back, because the copy's string pointers refer to locals that die on
    // return.
    info->hInstApp = host.hInstApp;
    info->hProcess = host.hProcess;
    return ok;
}
