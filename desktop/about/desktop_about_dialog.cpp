/*
 * Shows the desktop's about page in a full-screen dialog with a translated OK button. On init it
 * stamps the about guard in Movarin\Desktop and starts a timer whose every tick stamps it again.
 * On destroy it clears the guard once default handling has run.
 */
#include "desktop_about_dialog.h"

#include "desktop_about_page.h"
#include "desktop_ids.h"
#include "dialog_frame.h"
#include "dialog_guard.h"
#include "translation.h"

namespace {

constexpr UINT_PTR kGuardTimer = 100;

}  // namespace

BEGIN_MESSAGE_MAP(CDialogAbout, CHtmlAboutDialog)
    ON_MESSAGE(WM_TIMER, OnTimerMessage)
    ON_MESSAGE(WM_DESTROY, OnDestroyMessage)
END_MESSAGE_MAP()

CDialogAbout::CDialogAbout(CWnd* parent, const wchar_t* version)
    : CHtmlAboutDialog(IDD_DESKTOP_ABOUT, parent),
      version_(version ? version : L""),
      settings_(L"Desktop", L"Movarin") {}

BOOL CDialogAbout::OnInitDialog() {
    CDialog::OnInitDialog();
    StampDialogGuard(settings_, GuardedDialog::DesktopAbout, m_hWnd);
    SetTimer(kGuardTimer, kGuardPeriodMs);
    HWND menuBar = InitFullScreenDialog(m_hWnd, IDR_ABOUT_MENUBAR, FALSE);
    SetMenuBarButtonText(&settings_, menuBar, IDOK, IDS_OK);
    ShowPage(DesktopAboutPage(version_));
    return TRUE;
}

LRESULT CDialogAbout::OnTimerMessage(WPARAM wParam, LPARAM lParam) {
    // Timers other than the guard's go to default handling.
    if (wParam != kGuardTimer) return DefWindowProc(WM_TIMER, wParam, lParam);
    StampDialogGuard(settings_, GuardedDialog::DesktopAbout, m_hWnd);
    return 0;
}

LRESULT CDialogAbout::OnDestroyMessage(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = DefWindowProc(WM_DESTROY, wParam, lParam);
    // Cleared after default destroy handling, so the guard stays stamped until the window is torn
    // down.
    ClearDialogGuard(settings_, GuardedDialog::DesktopAbout);
    return result;
}
