/*
 * Gets a new icon from the shell's system image list. Both public calls go through one helper that
 * asks the shell for a name's index in that list and copies that entry out as an icon.
 * ShellFileIcon first maps the device path to the file where the device keeps it. ShellTypeIcon
 * builds a made-up name, so ".txt" becomes "file.txt", and passes SHGFI_USEFILEATTRIBUTES so that
 * the shell answers from the extension alone.
 */
#include "screen/shell_icon.h"

#include <commctrl.h>
#include <shellapi.h>

#include <string>

#include "device_state/device_files.h"

namespace {

HICON SystemListIcon(const wchar_t* path, DWORD attributes, UINT flags, bool small) {
    SHFILEINFOW info = {};
    flags |= SHGFI_SYSICONINDEX | (small ? SHGFI_SMALLICON : SHGFI_LARGEICON);
    const auto list = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(path, attributes, &info, sizeof(info), flags));
    // A null list means the shell found no entry for the name.
    if (!list) return nullptr;
    return ImageList_GetIcon(list, info.iIcon, ILD_NORMAL);
}

}  // namespace

HICON ShellFileIcon(const wchar_t* path, bool small) {
    if (!path || !*path) return nullptr;
    return SystemListIcon(device::FilePath(path).c_str(), 0, 0, small);
}

HICON ShellTypeIcon(const wchar_t* extension, bool small) {
    if (!extension || !*extension) return nullptr;
    const std::wstring name = std::wstring(L"file") + extension;
    return SystemListIcon(name.c_str(), FILE_ATTRIBUTE_NORMAL, SHGFI_USEFILEATTRIBUTES, small);
}
