#pragma once
// The frame every dialog of the suite sets up in OnInitDialog: full screen, the input-panel
// preference, the soft-key menu bar; and the Back key in dialogs that take it over.
#include <windows.h>

class CDialog;

// In this order: the shell's dialog preparation; when `wantInputPanelPreference`, a hidden
// "SIPPREF" child of the dialog; full-screen sizing with the input panel lowered; the menu bar
// `menuBarId` from the module's resources. Returns the menu bar, or 0 when it was not created.
HWND InitFullScreenDialog(HWND dialog, UINT menuBarId, BOOL wantInputPanelPreference);

// Takes the Back key over on `menuBar` (nothing when it is 0): the shell then sends it to the
// dialog as WM_HOTKEY instead of closing the dialog, for `HandleBackKey`.
void OverrideBackKey(HWND menuBar);

// For a dialog's DefWindowProc override: a WM_HOTKEY for the Back key goes to the focused
// window first (an edit deletes a character); every message then goes on to the dialog's own
// window procedure, whose result is returned.
LRESULT HandleBackKey(CDialog& dialog, UINT message, WPARAM wParam, LPARAM lParam);
