#pragma once
// The about pages of the suite: a full-screen dialog that the HTML viewer fills with a small
// built-in page, and the browser started for a tapped link. Each product's page derives from
// CHtmlAboutDialog, sets up its frame and soft keys in OnInitDialog and then calls ShowPage.
#include <windows.h>

#include <string>

#include "dialog.h"

// The place in every about page that the version text takes.
constexpr wchar_t kVersionPlaceholder[] = L"1.01";

// `page` with every `placeholder` replaced by `version`, whose characters show as they are
// (a version file's "<" or "&" is text, not markup); an empty version removes it.
std::wstring ReplaceVersion(std::wstring page, const std::wstring& placeholder,
                            const std::wstring& version);

class CHtmlAboutDialog : public CDialog {
public:
    CHtmlAboutDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

protected:
    // A tapped link starts the browser with the link's target as its command line; the
    // notification then goes on as usual. A browser that cannot be started is ignored.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Creates the viewer on the client area less one pixel on every side and hands it `page`:
    // the two view settings, then the text and its end. Without a viewer the dialog stays
    // empty and its soft keys still close it.
    void ShowPage(const std::wstring& page);

    DECLARE_MESSAGE_MAP()

private:
    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
    RECT ViewRect() const;

    HWND view_ = nullptr;  // a child of the dialog, destroyed with it
};
