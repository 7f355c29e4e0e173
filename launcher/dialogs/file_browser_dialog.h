#pragma once
// The launcher's own file chooser: a folder list, a file list filtered by kind and the filter
// choice. The caller may set the filter before DoModal and reads the chosen path after it
// returns IDOK (an empty path means nothing was chosen).
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "browse_filter.h"
#include "browse_listing.h"
#include "dialog.h"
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
    // The lists' rows are the listing's; the rest goes through the message map.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    DECLARE_MESSAGE_MAP()

private:
    void OnSelect();
    void OnFilterSelChange();
    void OnFolderClick(NMHDR* header, LRESULT* result);
    void OnFolderKeyDown(NMHDR* header, LRESULT* result);
    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnTimerMessage(WPARAM wParam, LPARAM lParam);

    void CheckFilter();
    void LayOut();

    // Arrow keys move between the three lists (and step the filter choice).
    static LRESULT CALLBACK KeyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR id, DWORD_PTR dialog);
    bool HandleArrow(int controlId, WPARAM key);

    // The rule of the file list under `filter`.
    static BrowseFileRule FileRule(int filter);

    int filter_ = kFilterProgramsAndDocs;
    std::wstring result_;
    BrowseListing listing_;
    SettingsKey key_;
};
