#include "url_dialog.h"

#include "dialog_controls.h"
#include "dialog_frame.h"
#include "dialog_ids.h"
#include "shell.h"
#include "translation.h"
#include "web_address.h"

namespace {

constexpr int kMaxAddress = 254;
const int kTranslatedTexts[] = {IDC_URL_PROMPT, IDC_URL_HINT, IDC_URL_PASTE};
const int kStretchedControls[] = {IDC_URL_PROMPT, IDC_URL_EDIT, IDC_URL_HINT, IDC_URL_PASTE};

// The clipboard's text, Unicode first so that no character is lost to the code page; plain
// text only when no Unicode form is offered. False when there is none or it cannot be read.
bool ClipboardText(HWND owner, std::wstring* text) {
    const bool unicode = IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE;
    if (!unicode && !IsClipboardFormatAvailable(CF_TEXT)) return false;
    if (!OpenClipboard(owner)) return false;
    bool got = false;
    if (HANDLE data = GetClipboardData(unicode ? CF_UNICODETEXT : CF_TEXT)) {
        if (const void* locked = GlobalLock(data)) {
            if (unicode) {
                *text = static_cast<const wchar_t*>(locked);
            } else {
                const char* ansi = static_cast<const char*>(locked);
                const int length = MultiByteToWideChar(CP_ACP, 0, ansi, -1, nullptr, 0);
                text->assign(length > 0 ? length - 1 : 0, L'\0');
                if (length > 1) MultiByteToWideChar(CP_ACP, 0, ansi, -1, &(*text)[0], length);
            }
            GlobalUnlock(data);
            got = true;
        }
    }
    CloseClipboard();
    return got;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMovarinURLDlg, CDialog)
    ON_MESSAGE(WM_SIZE, OnSizeMessage)
    ON_COMMAND(IDC_SELECT, OnAccept)
    ON_COMMAND(IDC_URL_PASTE, OnPaste)
END_MESSAGE_MAP()

CMovarinURLDlg::CMovarinURLDlg(CWnd* parent)
    : CDialog(IDD_ADD_URL, parent), key_(L"Launcher", L"Movarin") {}

LRESULT CMovarinURLDlg::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return HandleBackKey(*this, message, wParam, lParam);
}

BOOL CMovarinURLDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    HWND menuBar = InitFullScreenDialog(m_hWnd, IDR_MENUBAR_SELECT_CANCEL, TRUE);
    SetMenuBarButtonText(&key_, menuBar, IDC_SELECT, IDS_OK);
    SetMenuBarButtonText(&key_, menuBar, IDCANCEL, IDS_CANCEL);
    for (int id : kTranslatedTexts) SetDlgItemTranslated(&key_, m_hWnd, IDD_ADD_URL, id);

    SetDlgItemTextW(m_hWnd, IDC_URL_EDIT, kHttpPrefix);
    if (menuBar)
        ::SendMessageW(menuBar, SHCMBM_OVERRIDEKEY, VK_TBACK,
                       MAKELPARAM(SHMBOF_NODEFAULT | SHMBOF_NOTIFY, SHMBOF_NODEFAULT | SHMBOF_NOTIFY));
    return TRUE;
}

void CMovarinURLDlg::OnOK() {
    wchar_t field[kMaxAddress + 1] = {};
    GetDlgItemTextW(m_hWnd, IDC_URL_EDIT, field, kMaxAddress + 1);
    result_ = AddressFromField(field);
    EndDialog(IDOK);
}

void CMovarinURLDlg::OnPaste() {
    std::wstring text;
    if (ClipboardText(m_hWnd, &text)) SetDlgItemTextW(m_hWnd, IDC_URL_EDIT, text.c_str());
}

LRESULT CMovarinURLDlg::OnSizeMessage(WPARAM, LPARAM) {
    RECT client = {};
    GetClientRect(m_hWnd, &client);
    const int right = client.right - 2;
    for (int id : kStretchedControls) {
        RECT rect = {};
        if (SUCCEEDED(GetControlRect(id, &rect, m_hWnd)))
            MoveControl(id, rect.left, rect.top, right, rect.bottom, m_hWnd);
    }
    return 0;
}
