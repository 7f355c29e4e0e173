#pragma once
// Asks for one web address for the item picker. The field starts with "http://"; the user
// completes it or pastes an address. After DoModal the caller reads Result() and ignores an
// empty one.
#include <windows.h>

#include <string>

#include "dialog.h"
#include "settings_key.h"

class CMovarinURLDlg : public CDialog {
public:
    explicit CMovarinURLDlg(CWnd* parent = nullptr);

    const std::wstring& Result() const { return result_; }

protected:
    // The Back key deletes in the address field.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    DECLARE_MESSAGE_MAP()

private:
    void OnAccept() { OnOK(); }
    void OnPaste();
    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);

    std::wstring result_;
    SettingsKey key_;
};
