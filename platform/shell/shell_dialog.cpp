/*
 * Prepares dialogs for the shell calls and sizes them to the phone's screen.
 */
#include "shell.h"

#include "screen/phone_screen.h"
#include "shell_classes.h"

void ShellPrepareDialog(HWND) {
    shell_internal::RegisterSipPrefClass();
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
}

BOOL SHInitDialog(PSHINITDLGINFO info) {
    if (!info || !IsWindow(info->hDlg)) return FALSE;
    // A record without SHIDIM_FLAGS has no valid dwFlags, so it succeeds without any change.
    if (!(info->dwMask & SHIDIM_FLAGS)) return TRUE;
    if (info->dwFlags & (SHIDIF_SIZEDLG | SHIDIF_SIZEDLGFULLSCREEN)) {
        const RECT screen = PhoneScreenRect();
        SetWindowPos(info->hDlg, nullptr, screen.left, screen.top, screen.right - screen.left,
                     screen.bottom - screen.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}
