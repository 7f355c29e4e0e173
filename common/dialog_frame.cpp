#include "dialog_frame.h"

#include "app.h"
#include "dialog.h"
#include "shell.h"

namespace {

// Full screen, input panel down, a scroll bar when the content needs one.
constexpr DWORD kFullScreenFlags = SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN | SHIDIF_WANTSCROLLBAR;

}  // namespace

HWND InitFullScreenDialog(HWND dialog, UINT menuBarId, BOOL wantInputPanelPreference) {
    ShellPrepareDialog(dialog);
    if (wantInputPanelPreference) {
        // The dialog owns it as a child; it is destroyed with the dialog.
        CreateWindowExW(0, SIPPREF_CLASS, L"", WS_CHILD, 0, 0, 0, 0, dialog, nullptr,
                        fw::ModuleInstance(), nullptr);
    }
    SHINITDLGINFO init = {};
    init.dwMask = SHIDIM_FLAGS;
    init.hDlg = dialog;
    init.dwFlags = kFullScreenFlags;
    SHInitDialog(&init);

    SHMENUBARINFO bar = {};
    bar.cbSize = sizeof(bar);
    bar.hwndParent = dialog;
    bar.nToolBarId = menuBarId;
    bar.hInstRes = fw::ResourceInstance();
    if (!SHCreateMenuBar(&bar)) return nullptr;
    return bar.hwndMB;
}

void OverrideBackKey(HWND menuBar) {
    constexpr WORD kOverride = SHMBOF_NODEFAULT | SHMBOF_NOTIFY;
    if (menuBar) ::SendMessageW(menuBar, SHCMBM_OVERRIDEKEY, VK_TBACK, MAKELPARAM(kOverride, kOverride));
}

LRESULT HandleBackKey(CDialog& dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_HOTKEY && HIWORD(lParam) == VK_TBACK)
        SHSendBackToFocusWindow(message, wParam, lParam);
    return dialog.CDialog::DefWindowProc(message, wParam, lParam);
}
