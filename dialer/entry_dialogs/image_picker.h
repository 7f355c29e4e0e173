#pragma once
// The dialer's image picker (`CMovarinBrowseDlg`, kept in the dialer's namespace apart from
// the launcher's file browser of that name): folders above, the pictures of the folder chosen
// below; OK takes the selected picture. Its lists show at once, whatever the number of files:
// the shell's icons are asked once per type, a picture row's when the list first draws it.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "browse_folders.h"
#include "browse_icons.h"
#include "dialog.h"
#include "owners/raii.h"
#include "settings_key.h"

namespace dialer {

// A file counts as a picture when its name, in lower case, holds ".gif", ".jpg" or ".bmp".
bool IsPictureName(const std::wstring& name);

class CMovarinBrowseDlg : public CDialog {
public:
    explicit CMovarinBrowseDlg(CWnd* parent);

    // The chosen picture's full path after IDOK; empty until one is chosen.
    const std::wstring& Result() const { return result_; }

protected:
    BOOL OnInitDialog() override;
    // The soft key and the action key: the selected picture, or a request to choose one.
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void ListFolder(const FolderRow& folder);
    // The pictures of `folder`; none for the parent row, which names no folder of its own.
    void FillFileList(const std::wstring& folder);
    void OpenSelectedFolder();
    static LRESULT CALLBACK KeyProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR id, DWORD_PTR self);

    std::wstring result_;
    std::wstring currentFolder_;
    std::vector<FolderRow> folderRows_;
    std::vector<std::wstring> fileRows_;
    raii::UniqueImageList folderImages_;
    raii::UniqueImageList fileImages_;
    BrowseIcons folderIcons_;
    BrowseIcons fileIcons_;
    int listIconSize_ = 0;
    SettingsKey key_;
};

}  // namespace dialer
