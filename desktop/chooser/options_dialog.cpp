/*
 * Runs the desktop's panel chooser dialog. Construction fixes the icon size so the first WM_SIZE
 * can lay out through LayOutChooser. Init stamps the re-open guard, translates the menu, hides the
 * about button and fills the language list; a timer then keeps the guard fresh until destroy
 * clears it. The title and three panel buttons are owner-drawn with translated captions and lazily
 * loaded icons. OK stores the chosen language suite-wide before closing, and each panel button
 * starts its opener program from the dialer's install folder.
 */
#include "options_dialog.h"

#include <commctrl.h>

#include <string>

#include "app.h"
#include "chooser_layout.h"
#include "desktop_ids.h"
#include "dialog_controls.h"
#include "dialog_frame.h"
#include "dialog_guard.h"
#include "gdi_primitives.h"
#include "language_list.h"
#include "list_box_keys.h"
#include "platform_type.h"
#include "program_start.h"
#include "shell.h"
#include "test_hooks/test_seams.h"
#include "translation.h"

namespace {

// The guard timer's id; OnTimerMessage passes other ids to default handling.
constexpr UINT_PTR kGuardTimer = 100;

struct PanelButton {
    int id;
    UINT icon;
    UINT caption;
};

// Indices here match layout.buttons and icons_.
constexpr PanelButton kPanelButtons[] = {
    {IDC_CHOOSER_LAUNCHER, IDI_CHOOSER_LAUNCHER, IDS_LAUNCHER},
    {IDC_CHOOSER_DIALER, IDI_CHOOSER_DIALER, IDS_DIALER},
    {IDC_CHOOSER_MANAGER, IDI_CHOOSER_MANAGER, IDS_MANAGER},
};

// Language names in the list's order (kListedLanguages).
constexpr UINT kLanguageNames[kListedLanguageCount] = {
    IDS_LANG_ENGLISH, IDS_LANG_RUSSIAN, IDS_LANG_FRENCH,   IDS_LANG_CHINESE,
    IDS_LANG_GERMAN,  IDS_LANG_ITALIAN, IDS_LANG_PORTUGUESE, IDS_LANG_JAPANESE,
    IDS_LANG_SPANISH, IDS_LANG_GREEK,   IDS_LANG_KOREAN,
};

// -1 for any control that is not a panel button.
int PanelButtonIndex(int id) {
    for (int i = 0; i < 3; ++i)
        if (kPanelButtons[i].id == id) return i;
    return -1;
}

SIZE ControlSize(HWND dialog, int id) {
    RECT rect = {};
    // A control that cannot be measured gives a zero size, and the layout then sizes the label row
    // to nothing.
    if (FAILED(GetControlRect(id, &rect, dialog))) return SIZE{0, 0};
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

void Place(HWND dialog, int id, const RECT& rect) {
    // The rectangle's edges are passed as they are, right and bottom included.
    MoveControl(id, rect.left, rect.top, rect.right, rect.bottom, dialog);
}

}  // namespace

BEGIN_MESSAGE_MAP(OptionsDialog, CDialog)
    ON_MESSAGE(WM_SIZE, OnSizeMessage)
    ON_MESSAGE(WM_DRAWITEM, OnDrawItemMessage)
    ON_MESSAGE(WM_TIMER, OnTimerMessage)
    ON_MESSAGE(WM_DESTROY, OnDestroyMessage)
    ON_NOTIFY(UDN_DELTAPOS, IDC_CHOOSER_LANGUAGE_SPIN, OnLanguageSpin)
    ON_COMMAND(IDC_CHOOSER_LAUNCHER, OnLauncher)
    ON_COMMAND(IDC_CHOOSER_DIALER, OnDialer)
    ON_COMMAND(IDC_CHOOSER_MANAGER, OnManager)
    ON_COMMAND(IDC_CHOOSER_ABOUT, OnAbout)
    ON_COMMAND(IDM_CHOOSER_ABOUT, OnAbout)
END_MESSAGE_MAP()

OptionsDialog::OptionsDialog(CWnd* parent)
    : CDialog(IDD_DESKTOP_CHOOSER, parent),
      dialerInstall_(L"Dialer", L"MovarinDialer"),
      desktop_(L"Desktop", L"Movarin"),
      // Known before the window exists: its first WM_SIZE already lays the buttons out.
      iconSize_(ChooserIconSize(ScreenDeviceCaps(LOGPIXELSX), ScreenDeviceCaps(HORZRES),
                                GetPlatformType())) {}

BOOL OptionsDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // Stamped at once, so the guard holds before the first timer tick.
    StampDialogGuard(desktop_, GuardedDialog::DesktopChooser, m_hWnd);
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);

    HWND menuBar = InitFullScreenDialog(m_hWnd, IDR_CHOOSER_MENUBAR, FALSE);
    TranslateMenu(menuBar);
    // About stays reachable through the menu's command, which maps to the same handler.
    ShowControl(IDC_CHOOSER_ABOUT, SW_HIDE, m_hWnd);
    FillLanguages();
    SetTimer(kGuardTimer, kGuardPeriodMs);
    return TRUE;
}

void OptionsDialog::TranslateMenu(HWND menuBar) {
    SetMenuBarButtonText(&desktop_, menuBar, IDM_CHOOSER_MENU, IDS_MENU);
    if (!menuBar) return;
    // The menu-bar button's drop-down menu.
    HMENU menu = reinterpret_cast<HMENU>(
        ::SendMessageW(menuBar, SHCMBM_GETSUBMENU, 0, IDM_CHOOSER_MENU));
    // Menu items are keyed under the menu bar's resource id.
    if (menu) SetMenuItemTranslated(&desktop_, menu, IDR_CHOOSER_MENUBAR, IDM_CHOOSER_ABOUT);
}

void OptionsDialog::FillLanguages() {
    // The current language decides which name starts selected.
    FillLanguageList(m_hWnd, IDC_CHOOSER_LANGUAGE, kLanguageNames, LanguageId(&desktop_),
                     &desktop_);
}

void OptionsDialog::OnOK() {
    // Item data is the LCID; 0 or a negative result stores nothing and the dialog still closes.
    const LRESULT selected = ListBoxSelectedData(m_hWnd, IDC_CHOOSER_LANGUAGE);
    // The list shows the desktop's language; a panel may hold another, which its own options
    // stored. OK gives every panel the language chosen: only the keys that hold another are
    // written and marked, so a panel reloads for a language that changed and for nothing else.
    if (selected > 0) {
        const DWORD lcid = static_cast<DWORD>(selected);
        const LanguageStore stored = StoreSuiteLanguage(lcid);
        if (!stored.ok()) {
            // The dialog stays, so that OK can try again or Back leave.
            seams::ShowMessageBox(m_hWnd, stored.FailureText().c_str(), L"Movarin Error",
                                  MB_ICONHAND | MB_OK);
            return;
        }
        // The cache changes only after the store succeeded, so this process then shows the new
        // language.
        SetCachedLanguage(lcid);
    }
    CDialog::OnOK();
}

LRESULT OptionsDialog::OnSizeMessage(WPARAM wParam, LPARAM lParam) {
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    const ChooserLayout layout =
        LayOutChooser(client, iconSize_, ControlSize(m_hWnd, IDC_CHOOSER_LANGUAGE_LABEL));
    Place(m_hWnd, IDC_CHOOSER_TITLE, layout.title);
    Place(m_hWnd, IDC_CHOOSER_LANGUAGE_LABEL, layout.languageLabel);
    Place(m_hWnd, IDC_CHOOSER_LANGUAGE, layout.languageList);
    Place(m_hWnd, IDC_CHOOSER_LANGUAGE_SPIN, layout.languageSpin);
    for (int i = 0; i < 3; ++i) Place(m_hWnd, kPanelButtons[i].id, layout.buttons[i]);
    Place(m_hWnd, IDC_CHOOSER_GROUP, layout.group);
    // The group caption is set again on every resize, in the current language.
    const std::wstring options = LoadTranslatedString(IDS_OPTIONS, &desktop_);
    ::SetDlgItemTextW(m_hWnd, IDC_CHOOSER_GROUP, options.c_str());
    return DefWindowProc(WM_SIZE, wParam, lParam);
}

LRESULT OptionsDialog::OnDrawItemMessage(WPARAM wParam, LPARAM lParam) {
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    try {
        // Only the title and the panel buttons are drawn here; other owner-drawn items get default
        // handling alone.
        if (draw && draw->CtlID == IDC_CHOOSER_TITLE)
            DrawTitle(*draw);
        else if (draw && PanelButtonIndex(static_cast<int>(draw->CtlID)) >= 0)
            DrawPanelButton(*draw);
    } catch (...) {
        // A button that cannot be drawn shows what was drawn of it; a paint has nobody to
        // tell, and the next one tries again.
    }
    return DefWindowProc(WM_DRAWITEM, wParam, lParam);
}

void OptionsDialog::DrawTitle(const DRAWITEMSTRUCT& draw) {
    RECT rect = draw.rcItem;
    FillRect(draw.hDC, &rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // The text is drawn over the white fill with the window color behind it.
    const COLORREF oldBack = SetBkColor(draw.hDC, GetSysColor(COLOR_WINDOW));
    const std::wstring caption = LoadTranslatedString(IDS_DESKTOP, &desktop_);
    DrawTextW(draw.hDC, caption.c_str(), -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetBkColor(draw.hDC, oldBack);
}

void OptionsDialog::DrawPanelButton(const DRAWITEMSTRUCT& draw) {
    // Only reached after PanelButtonIndex matched, so the index is valid.
    const int index = PanelButtonIndex(static_cast<int>(draw.CtlID));
    const std::wstring caption = LoadTranslatedString(kPanelButtons[index].caption, &desktop_);
    RECT text = draw.rcItem;
    const COLORREF oldBack = GetBkColor(draw.hDC);
    // Without an icon, the caption alone fills the rectangle with no frame.
    if (HICON icon = PanelIcon(draw.CtlID)) {
        SetBkColor(draw.hDC, GetSysColor(COLOR_BTNFACE));
        RECT frame = draw.rcItem;
        // A selected or focused button draws its frame one pixel in.
        if (draw.itemState & (ODS_SELECTED | ODS_FOCUS)) InflateRect(&frame, -1, -1);
        DrawRoundRect(draw.hDC, RGB(0, 0, 0), RGB(0, 0, 0), frame, false, 0, 0, 1);
        // The icon sits half an icon in from the left and one pixel down; the text starts one icon
        // width in.
        DrawIconEx(draw.hDC, draw.rcItem.left + iconSize_ / 2, draw.rcItem.top + 1, icon,
                   iconSize_, iconSize_, 0, nullptr, DI_NORMAL);
        text.left += iconSize_;
    }
    DrawTextW(draw.hDC, caption.c_str(), -1, &text, DT_CENTER | DT_VCENTER);
    SetBkColor(draw.hDC, oldBack);
}

HICON OptionsDialog::PanelIcon(int buttonId) {
    const int index = PanelButtonIndex(buttonId);
    if (index < 0) return nullptr;
    raii::UniqueIcon& icon = icons_[index];
    // Loaded once per button at the dialog's icon size and owned by icons_ until the dialog goes.
    if (!icon)
        icon.reset(static_cast<HICON>(LoadImageW(fw::ModuleInstance(),
                                                 MAKEINTRESOURCEW(kPanelButtons[index].icon),
                                                 IMAGE_ICON, iconSize_, iconSize_, 0)));
    return icon.get();
}

LRESULT OptionsDialog::OnTimerMessage(WPARAM wParam, LPARAM lParam) {
    if (wParam != kGuardTimer) return DefWindowProc(WM_TIMER, wParam, lParam);
    StampDialogGuard(desktop_, GuardedDialog::DesktopChooser, m_hWnd);
    return 0;
}

LRESULT OptionsDialog::OnDestroyMessage(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = DefWindowProc(WM_DESTROY, wParam, lParam);
    ClearDialogGuard(desktop_, GuardedDialog::DesktopChooser);
    return result;
}

void OptionsDialog::OnLanguageSpin(NMHDR* header, LRESULT* result) {
    // The spin steps the list's selection.
    SpinListFromUpDown(GetDlgItem(IDC_CHOOSER_LANGUAGE), header, result);
}

void OptionsDialog::StartOpener(const wchar_t* program, const wchar_t* arguments) {
    StartedProgram started;
    // The program is looked up under the install folder that dialerInstall_ holds.
    RunInstalledProgramOrReport(dialerInstall_, program, arguments, &started);
}

void OptionsDialog::OnLauncher() { StartOpener(L"tilerun.exe", L""); }
// Only the dialer and about openers get an argument.
void OptionsDialog::OnDialer() { StartOpener(L"callrun.exe", L"0"); }
void OptionsDialog::OnManager() { StartOpener(L"procrun.exe", L""); }
void OptionsDialog::OnAbout() { StartOpener(L"framerun.exe", L"about"); }
