#pragma once
// What the file browsers (the launcher's and the dialer's image picker) show of the device's
// folders: the current folder's path, its folder list (the parent row first, but at the root)
// and a file list of the names a rule lets through, with the rows' icons. Both lists are
// owner-data lists: row i is the listing's row i, its text and icon given when the list draws
// it, so a folder of thousands is listed by its count and costs the rows in view. The dialog
// keeps its own commands, keys and layout, and hands the lists' notifications to OnNotify.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "browse_folders.h"
#include "browse_icons.h"
#include "owners/raii.h"

// The controls of a browser's template that the listing fills, and the icon of its parent row.
struct BrowseListIds {
    int path;         // static: the current folder
    int folders;      // list view with LVS_OWNERDATA: the folders
    int files;        // list view with LVS_OWNERDATA: the files
    UINT parentIcon;  // icon resource of the parent row
};

// Which of a folder's entries the file list shows.
struct BrowseFileRule {
    std::function<bool(const std::wstring& name)> passes;
    bool subFolders = false;  // the folder's sub-folders, shown as "\name", in place of its files
};

class BrowseListing {
public:
    enum class Order {
        AsFound,  // as the folder gives its entries, the parent row first
        ByText,   // ascending by row text, as a list view sorts its rows
    };

    BrowseListing(const BrowseListIds& ids, Order order) : ids_(ids), order_(order) {}
    BrowseListing(const BrowseListing&) = delete;
    BrowseListing& operator=(const BrowseListing&) = delete;

    // At the dialog's initialisation: the two image lists at the list icon size, and each
    // list's column and report view. The lists stay empty until ListFolder.
    void Prepare(HWND dialog);
    // The rule of the file lists filled from now on.
    void SetFileRule(BrowseFileRule rule) { rule_ = std::move(rule); }

    // `folder` becomes the current folder: its path shown, its sub-folders listed (after the
    // parent row, which leads to `folder.listedIn`) and the file list filled for it.
    void ListFolder(const FolderRow& folder);
    // The file list of `folder` by the rule, its first row selected and focused; empty for the
    // parent row's name, which names no folder of its own.
    void FillFiles(const std::wstring& folder);
    // Opens the selected folder row: the parent row lists the folder it leads to, paired with
    // that folder's parent; with no row selected the current folder is listed again.
    void OpenSelectedFolder();

    const std::wstring& CurrentFolder() const { return currentFolder_; }
    // The folder row shown at `row` of the folder list, if there is one.
    std::optional<FolderRow> FolderAt(int row) const;
    // The full path of the file row selected; empty when none is.
    std::wstring SelectedFile() const;

    // Answers a notification of either list that the listing serves: the text and icon of a
    // row being drawn, and the search of a row by its text. False for any other.
    bool OnNotify(const NMHDR* header, LRESULT* result);

private:
    struct ShownRow {
        std::wstring text;
        // Folder rows: the folder ("\" ending), or ".." for the parent row; file rows: the file.
        std::wstring path;
        // Folder rows: the folder they were listed in; the parent row: the folder it leads to.
        std::wstring listedIn;
        int image;  // kImageDue until the list first asks
    };
    static constexpr int kImageDue = -2;

    HWND List(int id) const { return GetDlgItem(dialog_, id); }
    // The file list of `folder`, whose entries are `entries`.
    void FillFiles(const std::wstring& folder, const FolderEntries& entries);
    void Show(int id, std::vector<ShownRow>& shown, std::vector<ShownRow> rows, int selected);
    int RowImage(bool folderList, ShownRow& row);

    BrowseListIds ids_;
    Order order_;
    HWND dialog_ = nullptr;
    BrowseFileRule rule_;
    bool subFoldersShown_ = false;  // the rule the file rows were listed by
    std::wstring currentFolder_ = kRootFolder;
    std::vector<ShownRow> folderRows_;
    std::vector<ShownRow> fileRows_;
    raii::UniqueImageList folderImages_;
    raii::UniqueImageList fileImages_;
    BrowseIcons folderIcons_;
    BrowseIcons fileIcons_;
    int listIconSize_ = 0;
};
