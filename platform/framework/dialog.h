#pragma once
// The framework's dialog: a modal dialog made from a template, whose window is attached to the
// object from its first message, with OnInitDialog, OnOK and OnCancel to override.
#include <windows.h>

#include "wnd.h"

class CDialog : public CWnd {
public:
    // The template is a dialog resource of the module's resource instance (fw::ResourceInstance).
    explicit CDialog(UINT templateId = 0, CWnd* parent = nullptr);

    // Uses a template built in memory in place of the resource; the caller keeps it alive
    // until DoModal returns.
    void InitModalIndirect(const DLGTEMPLATE* dialogTemplate, CWnd* parent = nullptr);

    // Creates the dialog, disables the parent, runs the dialog's own message loop until
    // EndDialog, destroys the window and returns EndDialog's result; -1 when the template is
    // missing or the window cannot be created. WM_QUIT ends the loop (with -1) and is posted
    // again for the caller's loop.
    virtual INT_PTR DoModal();
    // Ends the modal loop with `result` once the current message is handled.
    void EndDialog(int result);

    // WM_INITDIALOG. TRUE lets the system give the focus to the first control.
    virtual BOOL OnInitDialog() { return TRUE; }
    // The dialog's own window procedure: the system's dialog handling.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        return CWnd::DefWindowProc(message, wParam, lParam);
    }

protected:
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

    DECLARE_MESSAGE_MAP()

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void RunModalLoop();

    const DLGTEMPLATE* templateInMemory_ = nullptr;
    bool ended_ = false;
    INT_PTR result_ = -1;
};
