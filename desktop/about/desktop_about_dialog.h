#pragma once
// CDialogAbout: the desktop's about page, the product name and version on a small HTML page
// that fills the dialog. Guarded: while it is open it stamps the desktop's about values.
#include <windows.h>

#include <string>

#include "html_about_dialog.h"
#include "settings_key.h"

class CDialogAbout : public CHtmlAboutDialog {
public:
    // `version` is copied; null reads as empty.
    CDialogAbout(CWnd* parent, const wchar_t* version);

protected:
    BOOL OnInitDialog() override;

    DECLARE_MESSAGE_MAP()

private:
    LRESULT OnTimerMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnDestroyMessage(WPARAM wParam, LPARAM lParam);

    std::wstring version_;
    SettingsKey settings_;  // Movarin\Desktop
};
