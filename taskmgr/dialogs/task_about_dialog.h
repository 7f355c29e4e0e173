#pragma once
// The task manager's about page (template 131, "Movarin Manager"): the product name and the
// version text on a small HTML page, one soft key "Ok", and the browser started for a tapped
// link. DoDetails opens it for mode 1000; while it is open it keeps the about page's re-open
// guard in the task manager's settings key.
#include <windows.h>

#include <string>

#include "html_about_dialog.h"

// The page with every version placeholder replaced by `version`, blanks and line breaks kept.
std::wstring TaskManagerAboutPage(const std::wstring& version);

class TaskAboutDialog : public CHtmlAboutDialog {
public:
    // `version` is copied; null reads as empty.
    TaskAboutDialog(CWnd* parent, const wchar_t* version);

protected:
    BOOL OnInitDialog() override;

    LRESULT OnTimerMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnDestroyMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    std::wstring version_;
};
