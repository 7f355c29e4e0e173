/*
 * Runs the add-URL dialog in a full-screen frame with translated texts and an address field that
 * starts with the http prefix. Paste replaces the field with the clipboard's text. Select and OK
 * store AddressFromField's reading of the field as the result and close with IDOK. On each resize
 * the controls are stretched to the right edge.
 */
#include "url_dialog.h"

#include "clipboard_text.h"
#include "dialog_controls.h"
#include "dialog_frame.h"
#include "dialog_ids.h"
#include "shell.h"
#include "translation.h"
#include "web_address.h"

namespace {

const int kTranslatedTexts[] = {IDC_URL_PROMPT, IDC_URL_HINT, IDC_URL_PASTE};
const int kStretchedControls[] = {IDC_URL_PROMPT, IDC_URL_EDIT, IDC_URL_HINT, IDC_URL_PASTE};

}  // namespace

BEGIN_MESSAGE_MAP(CMovarinURLDlg, CDialog)
    ON_MESSAGE(WM_SIZE, OnSizeMessage)
    ON_COMMAND(IDC_SELECT, OnAccept)
    ON_COMMAND(IDC_URL_PASTE, OnPaste)
END_MESSAGE_MAP()

CMovarinURLDlg::CMovarinURLDlg(CWnd* parent)
    : CDialog(IDD_ADD_URL, parent), key_(L"Launcher", L"Movarin") {}

LRESULT CMovarinURLDlg::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Every message that would go to the default procedure passes through HandleBackKey first;
    // this pairs with the OverrideBackKey call made in OnInitDialog.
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
    OverrideBackKey(menuBar);
    return TRUE;
}

void CMovarinURLDlg::OnOK() {
    // The result is taken even when it comes out empty (an empty field or the bare prefix), and
    // the caller then ignores it.
    result_ = AddressFromField(ControlText(m_hWnd, IDC_URL_EDIT));
    EndDialog(IDOK);
}

void CMovarinURLDlg::OnPaste() {
    std::wstring text;
    // When the clipboard gives no text, the field is left as it was. Otherwise its whole content,
    // the starting prefix included, is replaced.
    if (ClipboardText(m_hWnd, &text)) SetDlgItemTextW(m_hWnd, IDC_URL_EDIT, text.c_str());
}

LRESULT CMovarinURLDlg::OnSizeMessage(WPARAM, LPARAM) {
    RECT client = {};
    GetClientRect(m_hWnd, &client);
    const int right = client.right - 2;
    // Only each control's right edge moves, to 2 pixels inside the client area; a control whose
    // rectangle cannot be read stays where it is.
    for (int id : kStretchedControls) {
        RECT rect = {};
        if (SUCCEEDED(GetControlRect(id, &rect, m_hWnd)))
            MoveControl(id, rect.left, rect.top, right, rect.bottom, m_hWnd);
    }
    return 0;
}
