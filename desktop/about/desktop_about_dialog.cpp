#include "desktop_about_dialog.h"

#include "app.h"
#include "desktop_about_page.h"
#include "desktop_ids.h"
#include "dialog_frame.h"
#include "dialog_guard.h"
#include "htmlview.h"
#include "translation.h"

namespace {

constexpr UINT_PTR kGuardTimer = 100;
constexpr UINT kGuardPeriodMs = 1000;

}  // namespace

BEGIN_MESSAGE_MAP(CDialogAbout, CDialog)
    ON_MESSAGE(WM_SIZE, OnSizeMessage)
    ON_MESSAGE(WM_TIMER, OnTimerMessage)
    ON_MESSAGE(WM_DESTROY, OnDestroyMessage)
END_MESSAGE_MAP()

CDialogAbout::CDialogAbout(CWnd* parent, const wchar_t* version)
    : CDialog(IDD_DESKTOP_ABOUT, parent),
      version_(version ? version : L""),
      settings_(L"Desktop", L"Movarin") {}

BOOL CDialogAbout::OnInitDialog() {
    CDialog::OnInitDialog();
    StampDialogGuard(settings_, GuardedDialog::DesktopAbout, m_hWnd);
    SetTimer(kGuardTimer, kGuardPeriodMs);
    HWND menuBar = InitFullScreenDialog(m_hWnd, IDR_ABOUT_MENUBAR, FALSE);
    SetMenuBarButtonText(&settings_, menuBar, IDOK, IDS_OK);

    const std::wstring page = DesktopAboutPage(version_);
    const HINSTANCE instance = fw::ModuleInstance();
    InitHTMLControl(instance);
    const RECT rect = ViewRect();
    view_ = CreateWindowExW(0, DISPLAYCLASS, L"", WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                            rect.right - rect.left, rect.bottom - rect.top, m_hWnd, nullptr,
                            instance, nullptr);
    if (view_) {
        ::SendMessageW(view_, WM_USER + 115, 0, 0);
        ::SendMessageW(view_, WM_USER + 116, 0, 1);
        ::SendMessageW(view_, DTM_ADDTEXTW, 0, reinterpret_cast<LPARAM>(page.c_str()));
        ::SendMessageW(view_, DTM_ENDOFSOURCE, 0, 0);
    }
    return TRUE;
}

RECT CDialogAbout::ViewRect() const {
    RECT client = {};
    GetClientRect(m_hWnd, &client);
    InflateRect(&client, -1, -1);
    return client;
}

LRESULT CDialogAbout::OnSizeMessage(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = DefWindowProc(WM_SIZE, wParam, lParam);
    if (view_) {
        const RECT rect = ViewRect();
        MoveWindow(view_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    }
    return result;
}

LRESULT CDialogAbout::OnTimerMessage(WPARAM wParam, LPARAM lParam) {
    if (wParam != kGuardTimer) return DefWindowProc(WM_TIMER, wParam, lParam);
    StampDialogGuard(settings_, GuardedDialog::DesktopAbout, m_hWnd);
    return 0;
}

LRESULT CDialogAbout::OnDestroyMessage(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = DefWindowProc(WM_DESTROY, wParam, lParam);
    ClearDialogGuard(settings_, GuardedDialog::DesktopAbout);
    return result;
}
