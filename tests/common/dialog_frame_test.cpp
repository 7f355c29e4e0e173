/*
 * Runs a modal dialog built from an in-memory template holding one edit and checks the full-screen
 * frame InitFullScreenDialog gives it: its rectangle against the phone screen and menu bar, the
 * hidden input panel preference window, the left soft key's text and the Back key.
 * fw::SetModalDialogHook installs a callback that receives the open dialog; each callback inspects
 * it and then posts or sends what closes it, so DoModal returns. TearDown clears the hook so it
 * reaches no later test.
 */
#include "dialog_frame.h"

#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialog.h"
#include "dialog_template.h"
#include "modal_seam.h"
#include "screen/phone_screen.h"
#include "shell.h"
#include "shown_text.h"

namespace {

constexpr UINT kMenuBar = 206;
constexpr WORD kEdit = 301;

// A dialog of the suite's kind: the full-screen frame in OnInitDialog and the Back key taken
// over from its menu bar.
class CFramedDialog : public CDialog {
public:
    // Tests set this to 999, an id with no menu bar.
    UINT menuBarId = kMenuBar;
    HWND menuBar = nullptr;

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        menuBar = InitFullScreenDialog(m_hWnd, menuBarId, TRUE);
        // NODEFAULT with NOTIFY in both halves stops the bar's own Back action and hands the key
        // to the dialog instead.
        if (menuBar)
            ::SendMessageW(menuBar, SHCMBM_OVERRIDEKEY, VK_TBACK,
                           MAKELPARAM(SHMBOF_NODEFAULT | SHMBOF_NOTIFY,
                                      SHMBOF_NODEFAULT | SHMBOF_NOTIFY));
        return TRUE;
    }
    // Every message left for default handling passes through HandleBackKey.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        return HandleBackKey(*this, message, wParam, lParam);
    }
};

class DialogFrameTest : public testing::Test {
protected:
    DialogFrameTest() : tmpl_(L"Framed", 100, 60) {
        // The text "abc" with the caret put at 3 later lets one Back delete the 'c', leaving "ab".
        tmpl_.Add(L"EDIT", kEdit, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 5, 5, 80, 14, L"abc");
    }
    void TearDown() override { fw::SetModalDialogHook(nullptr); }

    INT_PTR Run(CFramedDialog& dialog, std::function<void(HWND)> whileOpen) {
        fw::SetModalDialogHook(std::move(whileOpen));
        dialog.InitModalIndirect(tmpl_.get());
        return dialog.DoModal();
    }


    testdlg::DialogTemplate tmpl_;
};

TEST_F(DialogFrameTest, DialogFillsTheScreenAboveItsMenuBarAndHasAHiddenInputPanelPreference) {
    CFramedDialog dialog;
    RECT window = {}, strip = {}, screen = {};
    HWND sip = nullptr;
    BOOL sipVisible = TRUE;
    std::wstring leftKey;
    // Everything is gathered while the dialog is open, before DoModal returns; posting IDOK then
    // ends it with that result.
    INT_PTR result = Run(dialog, [&](HWND d) {
        GetWindowRect(d, &window);
        GetWindowRect(dialog.menuBar, &strip);
        sip = FindWindowExW(d, nullptr, SIPPREF_CLASS, nullptr);
        sipVisible = sip && IsWindowVisible(sip);
        wchar_t text[32] = {};
        TBBUTTONINFOW info = {sizeof(info), TBIF_TEXT};
        info.pszText = text;
        info.cchText = 32;
        // The IDCANCEL button is the left soft key, whose text must read "OK".
        SendMessageW(dialog.menuBar, TB_GETBUTTONINFOW, IDCANCEL, reinterpret_cast<LPARAM>(&info));
        leftKey = text;
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    // The phone's screen, not the desktop's work area.
    screen = PhoneScreenRect();
    EXPECT_EQ(IDOK, result);
    ASSERT_TRUE(sip);
    EXPECT_FALSE(sipVisible);
    EXPECT_EQ(L"OK", leftKey);
    EXPECT_EQ(screen.left, window.left);
    EXPECT_EQ(screen.top, window.top);
    EXPECT_EQ(screen.right, window.right);
    // The dialog ends where the menu bar begins, and the bar reaches the screen's bottom.
    EXPECT_EQ(strip.top, window.bottom);
    EXPECT_EQ(screen.bottom, strip.bottom);
}

TEST_F(DialogFrameTest, MissingMenuBarGivesNoBarButTheDialogStillFillsTheScreen) {
    CFramedDialog dialog;
    dialog.menuBarId = 999;
    RECT window = {}, screen = {};
    Run(dialog, [&](HWND d) {
        GetWindowRect(d, &window);
        PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
    });
    screen = PhoneScreenRect();
    // No bar was found, yet the window still spans the screen from top to bottom.
    EXPECT_EQ(nullptr, dialog.menuBar);
    EXPECT_EQ(screen.bottom, window.bottom);
    EXPECT_EQ(screen.top, window.top);
}

TEST_F(DialogFrameTest, BackKeyDeletesInTheEditAndTheSoftKeyClosesTheDialog) {
    CFramedDialog dialog;
    std::wstring afterBack;
    const INT_PTR result = Run(dialog, [&](HWND d) {
        HWND edit = GetDlgItem(d, kEdit);
        SetForegroundWindow(d);
        SetFocus(edit);
        SendMessageW(edit, EM_SETSEL, 3, 3);
        // As the menu bar hands the overridden Back key to the dialog.
        SendMessageW(d, WM_HOTKEY, 0, MAKELPARAM(0, VK_TBACK));
        afterBack = TextOf(edit);
        // The left soft key, pressed.
        HWND toolbar = FindWindowExW(dialog.menuBar, nullptr, TOOLBARCLASSNAMEW, nullptr);
        RECT button = {};
        // TB_COMMANDTOINDEX turns IDCANCEL into its button index for TB_GETITEMRECT; the click
        // lands 2 pixels inside the button, in toolbar client coordinates.
        SendMessageW(toolbar, TB_GETITEMRECT, SendMessageW(toolbar, TB_COMMANDTOINDEX, IDCANCEL, 0),
                     reinterpret_cast<LPARAM>(&button));
        const LPARAM at = MAKELPARAM(button.left + 2, button.top + 2);
        SendMessageW(toolbar, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(toolbar, WM_LBUTTONUP, 0, at);
    });
    EXPECT_EQ(L"ab", afterBack);
    EXPECT_EQ(IDCANCEL, result);
}

}  // namespace
