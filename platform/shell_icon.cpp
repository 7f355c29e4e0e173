/*
 * Gives a new icon, large or small, for a device path by mapping it to the host file and copying
 * its entry from the shell's system image list. The result is null for a null or empty path.
 */
#include "shell_icon.h"

#include <commctrl.h>
#include <shellapi.h>

#include <string>

#include "device_files.h"

HICON ShellFileIcon(const wchar_t* path, bool small) {
    if (!path || !*path) return nullptr;
    const std::wstring hostPath = device::FilePath(path);
    SHFILEINFOW info = {};
    const UINT flags = SHGFI_SYSICONINDEX | (small ? SHGFI_SMALLICON : SHGFI_LARGEICON);
    const auto list = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(hostPath.c_str(), 0, &info, sizeof(info), flags));
    // A null list means the shell found no entry for the path.
    if (!list) return nullptr;
    return ImageList_GetIcon(list, info.iIcon, ILD_NORMAL);
}
