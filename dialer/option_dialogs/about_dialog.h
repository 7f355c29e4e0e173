#pragma once
// The dialer's about page (`CDialogAbout`): the product name and version on a small HTML page.
// With an owner it keeps the re-open guard's heartbeat current while it is open.
#include <windows.h>

#include <string>

#include "html_about_dialog.h"

class SpeedDialGrid;

// The page, with every version placeholder replaced by `version` (removed when empty).
std::wstring DialerAboutPage(const std::wstring& version);

class CDialogAbout : public CHtmlAboutDialog {
public:
    // `owner` (may be null) holds the guard values; `version` is copied.
    CDialogAbout(SpeedDialGrid* owner, const std::wstring& version);

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Stamp();

    SpeedDialGrid* owner_;
    std::wstring version_;
};
