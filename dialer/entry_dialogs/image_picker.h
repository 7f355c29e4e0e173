#pragma once
// The dialer's image picker: folders above, the pictures of the folder chosen below; OK takes
// the selected picture. Its folders and pictures are the file browsers' listing, which shows at
// once whatever the number of files.
#include <windows.h>

#include <string>

#include "browse_listing.h"
#include "dialog.h"
#include "settings_key.h"

// A file counts as a picture when its name, in lower case, holds ".gif", ".jpg" or ".bmp".
bool IsPictureName(const std::wstring& name);

class CDialogPickImage : public CDialog {
public:
    explicit CDialogPickImage(CWnd* parent);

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
    // Left and Right move between the two lists.
    static LRESULT CALLBACK KeyProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR id, DWORD_PTR self);

    std::wstring result_;
    BrowseListing listing_;
    SettingsKey key_;
};
