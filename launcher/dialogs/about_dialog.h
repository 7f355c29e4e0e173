#pragma once
// The launcher's about page: the product name and version on a small HTML page, and the
// browser started for a tapped link. No re-open guard: DoDetails opens it directly.
#include <windows.h>

#include <string>

#include "html_about_dialog.h"
#include "settings_key.h"

class CDialogAbout2 : public CHtmlAboutDialog {
public:
    // `version` is copied; null reads as empty.
    CDialogAbout2(CWnd* parent, const wchar_t* version);

protected:
    BOOL OnInitDialog() override;

private:
    std::wstring version_;
    SettingsKey key_;
};
