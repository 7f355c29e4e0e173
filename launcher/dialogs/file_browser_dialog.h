#pragma once
// The launcher's own file chooser: a folder list, a file list filtered by kind and the filter
// choice. The caller may set the filter before DoModal and reads the chosen path after it
// returns IDOK (an empty path means nothing was chosen).
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "browse_filter.h"
#include "browse_folders.h"
#include "browse_icons.h"
#include "dialog.h"
#include "owners/raii.h"
#include "settings_key.h"

class CMovarinBrowseDlg : public CDialog {
public:
    explicit CMovarinBrowseDlg(CWnd* parent = nullptr);

    void SetFilter(int filter) { filter_ = filter; }
    int Filter() const { return filter_; }
    // The full path chosen; empty unless Select closed the dialog.
    const std::wstring& Result() const { return result_; }

protected:
    BOOL OnInitDialog() override;
    // The action key: Select when the file list has the focus, else open the selected folder.
    void OnOK() override;

    DECLARE_MESSAGE_MAP()

private:
    void OnSelect();
    void OnFilterSelChange();
    void OnFolderClick(NMHDR* header, LRESULT* result);
    void OnFolderKeyDown(NMHDR* header, LRESULT* result);
    // A file row about to be drawn for the first time asks for its icon.
    void OnFileDisplayInfo(NMHDR* header, LRESULT* result);
    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnTimerMessage(WPARAM wParam, LPARAM lParam);

    void ListFolder(const FolderRow& folder);
    void FillFileList();
    void OpenSelectedFolder();
    void CheckFilter();
    void LayOut();
    void PrepareList(int id, HIMAGELIST images);

    // Arrow keys move between the three lists (and step the filter choice).
    static LRESULT CALLBACK KeyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR id, DWORD_PTR dialog);
    bool HandleArrow(int controlId, WPARAM key);

    int filter_ = kFilterProgramsAndDocs;
    std::wstring result_;
    std::wstring currentFolder_ = kRootFolder;
    std::vector<FolderRow> folderRows_;  // row item data: the index here
    std::vector<std::wstring> fileRows_;  // full paths; row item data: the index here
    raii::UniqueImageList folderImages_;
    raii::UniqueImageList fileImages_;
    BrowseIcons folderIcons_;
    BrowseIcons fileIcons_;
    int listIconSize_ = 0;
    SettingsKey key_;
};
