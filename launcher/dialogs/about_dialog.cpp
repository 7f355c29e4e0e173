/*
 * Sets up the about dialog's full-screen frame with translated OK and Cancel buttons, then shows
 * the launcher's about page built from the version text the constructor copied.
 */
#include "about_dialog.h"

#include "about_page.h"
#include "dialog_frame.h"
#include "dialog_ids.h"
#include "translation.h"

CDialogAbout2::CDialogAbout2(CWnd* parent, const wchar_t* version)
    : CHtmlAboutDialog(IDD_ABOUT, parent), version_(version ? version : L""),
      key_(L"Launcher", L"Movarin") {}

BOOL CDialogAbout2::OnInitDialog() {
    CDialog::OnInitDialog();
    HWND menuBar = InitFullScreenDialog(m_hWnd, IDR_MENUBAR_OK_CANCEL, FALSE);
    SetMenuBarButtonText(&key_, menuBar, IDOK, IDS_OK);
    SetMenuBarButtonText(&key_, menuBar, IDCANCEL, IDS_CANCEL);
    ShowPage(LauncherAboutPage(version_));
    return TRUE;
}
