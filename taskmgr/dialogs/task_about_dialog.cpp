/*
 * Shows the about page and keeps its re-open guard current in the settings key. On init it starts
 * the guard timer, stamps the guard at once, makes the dialog full screen and shows the page with
 * the version filled in. Each guard tick stamps again. Destruction clears the guard after the
 * default handling. Timers other than the guard go to the default window procedure.
 */
#include "task_about_dialog.h"

#include "dialog_frame.h"
#include "dialog_guard.h"
#include "settings_key.h"
#include "task_dialog_ids.h"

namespace {

constexpr UINT_PTR kGuardTimer = 100;

constexpr wchar_t kPage[] =
    L"<html><head><title>Movarin Resource Manager about</title></head>"
    L"<body style=\"font-size: 10pt; color: blue; font-style: normal; font-family: Nina; "
    L"text-align: center; background-color: aqua;\">"
    L"<span style=\"color: black; vertical-align: middle; text-align: center;\">"
    L"Movarin Resource Manager 1.01<br>"
    L"&copy; Movarin. All rights reserved.<br>"
    L"<a href=\"http://www.movarin.example/\">www.movarin.example</a>"
    L"</span></body></html>";

// Each write opens the settings key afresh: the page may stay open for a long time.
void Stamp(HWND dialog) {
    SettingsKey key(L"TaskManager", L"Movarin");
    StampDialogGuard(key, GuardedDialog::TaskManagerAbout, dialog);
}

}  // namespace

std::wstring TaskManagerAboutPage(const std::wstring& version) {
    return ReplaceVersion(kPage, kVersionPlaceholder, version);
}

BEGIN_MESSAGE_MAP(TaskAboutDialog, CHtmlAboutDialog)
    ON_MESSAGE(WM_TIMER, OnTimerMessage)
    ON_MESSAGE(WM_DESTROY, OnDestroyMessage)
END_MESSAGE_MAP()

TaskAboutDialog::TaskAboutDialog(CWnd* parent, const wchar_t* version)
    : CHtmlAboutDialog(IDD_TASK_ABOUT, parent), version_(version ? version : L"") {}

// Stamps right after starting the timer, so the guard is fresh before the first tick.
BOOL TaskAboutDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    SetTimer(kGuardTimer, kGuardPeriodMs);
    Stamp(m_hWnd);
    InitFullScreenDialog(m_hWnd, IDR_MENUBAR_TASK_ABOUT, FALSE);
    ShowPage(TaskManagerAboutPage(version_));
    return TRUE;
}

LRESULT TaskAboutDialog::OnTimerMessage(WPARAM wParam, LPARAM lParam) {
    if (wParam != kGuardTimer) return CDialog::DefWindowProc(WM_TIMER, wParam, lParam);
    Stamp(m_hWnd);
    return 0;
}

LRESULT TaskAboutDialog::OnDestroyMessage(WPARAM wParam, LPARAM lParam) {
    // Lets the default handling run first, then clears the guard.
    const LRESULT result = CDialog::DefWindowProc(WM_DESTROY, wParam, lParam);
    SettingsKey key(L"TaskManager", L"Movarin");
    ClearDialogGuard(key, GuardedDialog::TaskManagerAbout);
    return result;
}
