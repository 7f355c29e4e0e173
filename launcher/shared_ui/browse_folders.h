#pragma once
// Walking folders for the file browsers (the launcher's and the dialer's picture picker): the
// parent rule, the rows of a folder list and the entries of a folder.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

// The root that every browser opens on.
constexpr wchar_t kRootFolder[] = L"\\";
// The first path of the parent-folder row.
constexpr wchar_t kParentRowName[] = L"..";

// One row of a folder list: the folder it opens and the folder it was listed in. The parent
// row holds ("..", the parent of the listed folder).
struct FolderRow {
    std::wstring path;      // ends in "\"
    std::wstring listedIn;  // ends in "\"
};

// Only the parent row goes up; a folder whose name merely contains ".." opens like any other.
inline bool IsParentRow(const FolderRow& row) { return row.path == kParentRowName; }

// The parent of a folder path that ends in "\": "\a\b\" gives "\a\", "\a\" and "\" give "\".
std::wstring ParentFolder(const std::wstring& folder);

// The names in a folder, in the order the folder gives them.
struct FolderEntries {
    std::vector<std::wstring> folders;  // its directories
    std::vector<std::wstring> files;    // its other entries
};

// The entries of `folder` (ending in "\"), a folder of the device ("\" its root, wherever the
// current drive is), read in one pass. "." and ".." are never among them, as on the device.
// Empty when the folder cannot be read.
FolderEntries ReadFolderEntries(const std::wstring& folder);

// Adds the shell's small icon for the device's `path` to `images`; the new image index, or -1 when the
// shell has no icon for it (nothing is added then).
int AddShellSmallIcon(HIMAGELIST images, const std::wstring& path);

// A folder or file list of a browser: `images` as its small image list, one left-aligned
// column as wide as the dialog's client area less 32, and report view.
void PrepareBrowseList(HWND dialog, HWND list, HIMAGELIST images);
