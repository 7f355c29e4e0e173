#pragma once
// OptionsDialog: the desktop's panel chooser. Three large buttons start the panels' details
// openers, a spinner list sets one language for the desktop and all three panels, and the menu
// opens the desktop's about page through Framerun. Full screen, modal, with the desktop's
// re-open guard kept fresh while it is open.
#include <windows.h>

#include "dialog.h"
#include "owners/raii.h"
#include "settings_key.h"

class OptionsDialog : public CDialog {
public:
    // `parent` is null when DoDetails opens it.
    explicit OptionsDialog(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    // Stores the language chosen into the desktop's and the installed panels' keys, each
    // written and marked only where it differs, then closes; a failure is shown and the
    // dialog stays.
    void OnOK() override;

    DECLARE_MESSAGE_MAP()

private:
    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnDrawItemMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnTimerMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnDestroyMessage(WPARAM wParam, LPARAM lParam);
    void OnLanguageSpin(NMHDR* header, LRESULT* result);
    void OnLauncher();
    void OnDialer();
    void OnManager();
    void OnAbout();

    void FillLanguages();
    void TranslateMenu(HWND menuBar);
    void DrawTitle(const DRAWITEMSTRUCT& draw);
    void DrawPanelButton(const DRAWITEMSTRUCT& draw);
    // The button's icon, loaded at the dialog's icon size on first use; null when missing.
    HICON PanelIcon(int buttonId);
    // Starts an opener from the install folder; a failure shows its box and the dialog stays.
    void StartOpener(const wchar_t* program, const wchar_t* arguments);

    SettingsKey dialerInstall_;  // whose "InstallFolder" holds the openers
    SettingsKey desktop_;
    int iconSize_;
    raii::UniqueIcon icons_[3];  // 201, 282, 203
};
