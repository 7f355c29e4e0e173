#include "dialog.h"

#include "app.h"
#include "modal_seam.h"

namespace {

// The dialog whose window is being created on this thread: its first message attaches it.
thread_local CDialog* gCreating = nullptr;

}  // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

void CDialog::InitModalIndirect(const DLGTEMPLATE* dialogTemplate, CWnd* parent) {
    templateInMemory_ = dialogTemplate;
    m_pParentWnd = parent;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND window, UINT message, WPARAM, LPARAM lParam) {
    CDialog* dialog = static_cast<CDialog*>(FromHandlePermanent(window));
    if (!dialog) {
        dialog = gCreating ? gCreating
                           : (message == WM_INITDIALOG ? reinterpret_cast<CDialog*>(lParam) : nullptr);
        if (!dialog) return FALSE;
        gCreating = nullptr;
        // From here on every message passes the object's map before the system's dialog
        // procedure, which calls back here only for what the map left.
        dialog->SubclassWindow(window);
    }
    if (message != WM_INITDIALOG) return FALSE;
    // An exception must not unwind through the system's frames. A dialog that can fail while
    // it fills catches that itself and tells the person; what still escapes here leaves the
    // dialog as far as it got, as the system's dialog manager would.
    try {
        return dialog->OnInitDialog();
    } catch (...) {
        return TRUE;
    }
}

INT_PTR CDialog::DoModal() {
    const HINSTANCE instance = fw::ResourceInstance();
    const DLGTEMPLATE* dialogTemplate = templateInMemory_;
    if (!dialogTemplate) {
        HRSRC resource = FindResourceW(instance, MAKEINTRESOURCEW(m_nIDTemplate),
                                       reinterpret_cast<const wchar_t*>(RT_DIALOG));
        HGLOBAL loaded = resource ? LoadResource(instance, resource) : nullptr;
        dialogTemplate = loaded ? static_cast<const DLGTEMPLATE*>(LockResource(loaded)) : nullptr;
        if (!dialogTemplate) return -1;
    }
    if (m_hWnd) return -1;

    ended_ = false;
    result_ = -1;
    HWND parent = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    gCreating = this;
    HWND window = CreateDialogIndirectParamW(instance, dialogTemplate, parent, &CDialog::DialogProc,
                                             reinterpret_cast<LPARAM>(this));
    gCreating = nullptr;
    if (!window) return -1;

    // As a modal dialog box does: the owner takes no input while the dialog runs.
    const bool disableParent = parent && IsWindowEnabled(parent);
    if (disableParent) EnableWindow(parent, FALSE);
    if (!ended_ && m_hWnd) {
        ShowWindow(window, SW_SHOW);
        fw::NotifyModalDialogShown(window);
        RunModalLoop();
    }
    // The owner is enabled again before the dialog goes, so that it takes the activation back.
    if (disableParent) EnableWindow(parent, TRUE);
    if (IsWindow(window)) ::DestroyWindow(window);
    return result_;
}

void CDialog::RunModalLoop() {
    while (!ended_ && m_hWnd) {
        MSG msg;
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == -1) break;
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (PreTranslateMessage(&msg)) continue;
        if (m_hWnd && IsDialogMessageW(m_hWnd, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void CDialog::EndDialog(int result) {
    result_ = result;
    ended_ = true;
}
