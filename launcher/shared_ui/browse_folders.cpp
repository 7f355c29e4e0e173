#include "browse_folders.h"

#include <shellapi.h>

#include "device_state/device_files.h"
#include "owners/raii.h"

std::wstring ParentFolder(const std::wstring& folder) {
    // Drop the trailing "\" and the character before it, then cut after the last "\" left.
    if (folder.size() <= 2) return kRootFolder;
    const std::wstring trimmed = folder.substr(0, folder.size() - 2);
    const size_t slash = trimmed.rfind(L'\\');
    if (slash == std::wstring::npos || slash == 0) return kRootFolder;
    return trimmed.substr(0, slash + 1);
}

FolderEntries ReadFolderEntries(const std::wstring& folder) {
    FolderEntries entries;
    WIN32_FIND_DATAW found = {};
    raii::UniqueFind find(FindFirstFileW(device::FilePath(folder + L"*.*").c_str(), &found));
    if (!find) return entries;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        const bool isDirectory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        (isDirectory ? entries.folders : entries.files).push_back(name);
    } while (FindNextFileW(find.get(), &found));
    return entries;
}

int AddShellSmallIcon(HIMAGELIST images, const std::wstring& path) {
    // The icon itself, not its index: the system image list may belong to another build of
    // the common controls than the one this code links.
    SHFILEINFOW info = {};
    if (!SHGetFileInfoW(device::FilePath(path).c_str(), 0, &info, sizeof(info),
                        SHGFI_ICON | SHGFI_SMALLICON))
        return -1;
    raii::UniqueIcon icon(info.hIcon);
    if (!icon) return -1;
    return ImageList_AddIcon(images, icon.get());
}

void PrepareBrowseList(HWND dialog, HWND list, HIMAGELIST images) {
    ListView_SetImageList(list, images, LVSIL_SMALL);
    RECT client = {};
    GetClientRect(dialog, &client);
    LVCOLUMNW column = {};
    column.mask = LVCF_FMT | LVCF_WIDTH;
    column.fmt = LVCFMT_LEFT;
    column.cx = client.right - client.left - 32;
    ListView_InsertColumn(list, 0, &column);
    const LONG style = GetWindowLongW(list, GWL_STYLE);
    if ((style & LVS_TYPEMASK) != LVS_REPORT)
        SetWindowLongW(list, GWL_STYLE, (style & ~LVS_TYPEMASK) | LVS_REPORT);
}
