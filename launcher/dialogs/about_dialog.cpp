#include "about_dialog.h"

#include "about_page.h"
#include "app.h"
#include "ce_process.h"
#include "dialog_frame.h"
#include "dialog_ids.h"
#include "htmlview.h"
#include "raii.h"
#include "translation.h"

namespace {

constexpr wchar_t kBrowser[] = L"\\Windows\\iexplore.exe";

// A browser that cannot be started is ignored.
void OpenInBrowser(const wchar_t* target) {
    if (!target) return;
    PROCESS_INFORMATION info = {};
    if (!CeCreateProcess(kBrowser, target, &info)) return;
    raii::UniqueHandle process(info.hProcess);
    raii::UniqueHandle thread(info.hThread);
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialogAbout2, CDialog)
    ON_MESSAGE(WM_SIZE, OnSizeMessage)
END_MESSAGE_MAP()

CDialogAbout2::CDialogAbout2(CWnd* parent, const wchar_t* version)
    : CDialog(IDD_ABOUT, parent), version_(version ? version : L""), key_(L"Launcher", L"Movarin") {}

LRESULT CDialogAbout2::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY && lParam) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == NM_HOTSPOT)
            OpenInBrowser(reinterpret_cast<const NM_HTMLVIEWW*>(lParam)->szTarget);
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CDialogAbout2::OnInitDialog() {
    CDialog::OnInitDialog();
    HWND menuBar = InitFullScreenDialog(m_hWnd, IDR_MENUBAR_OK_CANCEL, FALSE);
    SetMenuBarButtonText(&key_, menuBar, IDOK, IDS_OK);
    SetMenuBarButtonText(&key_, menuBar, IDCANCEL, IDS_CANCEL);

    const std::wstring page = LauncherAboutPage(version_);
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

RECT CDialogAbout2::ViewRect() const {
    RECT client = {};
    GetClientRect(m_hWnd, &client);
    InflateRect(&client, -1, -1);
    return client;
}

LRESULT CDialogAbout2::OnSizeMessage(WPARAM, LPARAM) {
    if (view_) {
        const RECT rect = ViewRect();
        MoveWindow(view_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    }
    return 0;
}
