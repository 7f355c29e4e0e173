#pragma once
// The launcher's about page: the product name and version on a small HTML page, and the
// browser started for a tapped link. No re-open guard: DoDetails opens it directly.
#include <windows.h>

#include <string>

#include "dialog.h"
#include "settings_key.h"

class CDialogAbout2 : public CDialog {
public:
    // `version` is copied; null reads as empty.
    CDialogAbout2(CWnd* parent, const wchar_t* version);

protected:
    // A tapped link starts the browser, then the notification goes on as usual.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;

    DECLARE_MESSAGE_MAP()

private:
    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
    RECT ViewRect() const;

    std::wstring version_;
    HWND view_ = nullptr;  // a child of the dialog, destroyed with it
    SettingsKey key_;
};
