/*
 * Shows the dialer's about page and keeps the re-open guard stamped while the dialog is open.
 * OnInitDialog stamps the guard, starts a timer that restamps it every kGuardPeriodMs, sets up the
 * full-screen frame and shows the page. WindowProc takes that timer itself and clears the guard
 * after the base class has handled WM_DESTROY. Without an owner nothing is stamped or cleared.
 */
#include "about_dialog.h"

#include "dialer_dialog_ids.h"
#include "dialog_frame.h"
#include "dialog_guard.h"
#include "speed_dial_grid.h"

namespace {

constexpr UINT_PTR kGuardTimer = 1000;

constexpr wchar_t kPage[] =
    L"<html><head><title>Movarin Dialer about</title></head>"
    L"<body style=\"font-size: 10pt; color: blue; font-style: normal; font-family: Nina; "
    L"text-align: center; background-color: aqua;\">"
    L"<span style=\"color: black; vertical-align: middle; text-align: center;\">"
    L"Movarin Dialer 1.01<br></span></body></html>";

}  // namespace

std::wstring DialerAboutPage(const std::wstring& version) {
    return ReplaceVersion(kPage, kVersionPlaceholder, version);
}

CDialogAbout::CDialogAbout(SpeedDialGrid* owner, const std::wstring& version)
    : CHtmlAboutDialog(IDD_DIALER_ABOUT, nullptr), owner_(owner), version_(version) {}

void CDialogAbout::Stamp() {
    if (owner_) StampDialogGuard(owner_->Settings(), GuardedDialog::DialerAbout, m_hWnd);
}

BOOL CDialogAbout::OnInitDialog() {
    CDialog::OnInitDialog();
    Stamp();
    SetTimer(kGuardTimer, kGuardPeriodMs);
    // The soft key keeps its resource text.
    InitFullScreenDialog(m_hWnd, IDR_DIALER_OK_BAR, FALSE);
    ShowPage(DialerAboutPage(version_));
    return TRUE;
}

LRESULT CDialogAbout::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The guard timer never reaches the base class.
    if (message == WM_TIMER && wParam == kGuardTimer) {
        Stamp();
        return 0;
    }
    if (message == WM_DESTROY) {
        // The base class finishes destruction first; the guard is cleared only afterwards.
        const LRESULT result = CHtmlAboutDialog::WindowProc(message, wParam, lParam);
        if (owner_) ClearDialogGuard(owner_->Settings(), GuardedDialog::DialerAbout);
        return result;
    }
    return CHtmlAboutDialog::WindowProc(message, wParam, lParam);
}
