#pragma once
// The icons of a file browser's rows. The shell is asked once per file type (the extension;
// every folder is of one type), except for programs and shortcuts, whose icon is each file's
// own: a row of those takes its icon when the list first draws it, so a folder of thousands
// costs the shell the rows on screen, not the rows in the folder.
#include <windows.h>
#include <commctrl.h>

#include <map>
#include <string>

class BrowseIcons {
public:
    // `images` is the list's small image list; it stays the caller's.
    explicit BrowseIcons(HIMAGELIST images = nullptr) : images_(images) {}
    void SetImages(HIMAGELIST images) { images_ = images; }

    // Empties the image list and forgets the types.
    void Clear();
    // The image of the type of the device's `path` (a folder when `folder`), looked up on the
    // type's first row; -1 when the shell has none.
    int TypeIcon(const std::wstring& path, bool folder);
    // Whether a file's icon is its own rather than its type's.
    static bool HasOwnIcon(const std::wstring& path);
    // The image for a file row about to be drawn: its own icon when it has one (its type's when
    // the shell gives none), else its type's.
    int RowIcon(const std::wstring& path);

private:
    HIMAGELIST images_;
    std::map<std::wstring, int> byType_;  // lower-cased extension, "\" for folders
};
