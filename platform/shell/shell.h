#pragma once
// The phone shell's dialog calls, as this suite uses them: full-screen dialogs, the soft-key
// menu bar, the Back key and the input-panel preference window.
#include <windows.h>
#include <commctrl.h>

// ---- Full-screen dialogs -------------------------------------------------------------------

#define SHIDIM_FLAGS 0x0001

#define SHIDIF_DONEBUTTON 0x0001
#define SHIDIF_SIZEDLG 0x0002
#define SHIDIF_SIZEDLGFULLSCREEN 0x0004
#define SHIDIF_SIPDOWN 0x0008
#define SHIDIF_WANTSCROLLBAR 0x0040

struct SHINITDLGINFO {
    DWORD dwMask;   // SHIDIM_FLAGS: dwFlags is valid
    HWND hDlg;
    DWORD dwFlags;  // SHIDIF_*
};
using PSHINITDLGINFO = SHINITDLGINFO*;

// Registers the shell's window classes ("SIPPREF", the menu bar) for the calling module; the
// suite calls it first when it sets up a dialog. Safe to call any number of times.
void ShellPrepareDialog(HWND dialog);

// Sizes the dialog to the phone's screen (PhoneScreenRect) when a SIZEDLG flag is given (the
// menu bar made afterwards takes its strip off the bottom). There is no input panel, so SIPDOWN has nothing
// to lower; DONEBUTTON and WANTSCROLLBAR change nothing here. FALSE for a null record or a
// record without a window.
BOOL SHInitDialog(PSHINITDLGINFO info);

// The input-panel preference control's window class: a hidden window that does nothing.
#define SIPPREF_CLASS L"SIPPREF"

// ---- Soft-key menu bar ---------------------------------------------------------------------
//
// A menu-bar resource is an RCDATA resource whose id is the menu-bar id, made of 16-bit words:
//     menu id (0: none), button count,
//     then per button: command id, string id (the caption), submenu index (0xFFFF: none)
// A button with a submenu index opens that submenu of the menu resource when pressed; the
// others send WM_COMMAND (command id, code 0) to the menu bar's parent. For example:
//     206 RCDATA
//     BEGIN
//       206, 2,
//       IDCANCEL, 252, 0xFFFF,
//       206, 221, 0
//     END

struct SHMENUBARINFO {
    DWORD cbSize;  // sizeof(SHMENUBARINFO)
    HWND hwndParent;
    DWORD dwFlags;  // no flags are known; must be 0
    UINT nToolBarId;  // the menu-bar resource id
    HINSTANCE hInstRes;
    int nBmpId;
    int cBmpImages;
    HWND hwndMB;  // out: the menu bar
    COLORREF clrBk;
};
using PSHMENUBARINFO = SHMENUBARINFO*;

// Creates the menu bar: a strip along the bottom of the phone's screen (PhoneScreenRect), as
// high as 26 pixels at the device's density, owned by the parent, that
// holds a toolbar (TOOLBARCLASSNAME) with one text button per soft key. When the parent
// reaches into that strip it is shortened to end above it. The menu bar answers the toolbar
// messages (TB_SETBUTTONINFO, TB_GETBUTTONINFO, TB_BUTTONCOUNT, ...) and the SHCMBM_*
// messages below. FALSE (hwndMB 0) when the record or the resource is wrong.
BOOL SHCreateMenuBar(PSHMENUBARINFO info);

#define SHCMBM_GETSUBMENU (WM_USER + 401)  // lParam: a button's command id -> its submenu
#define SHCMBM_GETMENU (WM_USER + 402)     // -> the menu bar's whole menu
#define SHCMBM_OVERRIDEKEY (WM_USER + 403) // wParam: key, lParam: MAKELPARAM(mask, flags)

#define SHMBOF_NODEFAULT 0x00000001  // the key does not do its usual thing
#define SHMBOF_NOTIFY 0x00000002     // the parent gets WM_HOTKEY for the key

// The Back key. On this stand-in Escape plays it: while the Back key is overridden with
// SHMBOF_NOTIFY the menu bar takes Escape as a hot key and hands each press to its parent as
// WM_HOTKEY with the key in the high word of lParam.
#define VK_TBACK VK_ESCAPE

// ---- Back key --------------------------------------------------------------------------------

// Passes a Back-key WM_HOTKEY (message, wParam, lParam as the dialog got them) to the window
// that has the focus: an edit control deletes the character before the caret; any other
// window gets an Escape key press (which makes a dialog cancel). Other messages are ignored.
void SHSendBackToFocusWindow(UINT message, WPARAM wParam, LPARAM lParam);
