/*
 * Edits one speed-dial entry's display text and nine numbers. OnInitDialog fills the fields only
 * when the entry has a grid, and it records in shown_ what each field showed. Store compares each
 * field's typed text with shown_. Through the grid's SaveEdited it applies only the fields that
 * differ, then adopts the typed text as the new shown_. OK, Cancel and Reload all go through
 * Store; menu commands run under the grid's failure reporting when a grid exists.
 */
#include "phone_numbers_dialog.h"

#include <iterator>
#include <string>

#include "clipboard_text.h"
#include "contact_entry.h"
#include "dialer_dialog_ids.h"
#include "dialog_controls.h"
#include "dialog_frame.h"
#include "options_dialog.h"
#include "reported_failure.h"
#include "shell.h"
#include "speed_dial_grid.h"
#include "translation.h"

namespace {

// The number fields and the entry's numbers they show, in the order of the store.
struct NumberField {
    int id;
    int phone;
};
// The array order sets the slot in shown_ and typed: field i sits at i + 1, after the title at 0.
constexpr NumberField kNumberFields[] = {
    {IDC_PHONES_PHONE, ContactEntry::kPhone},   {IDC_PHONES_SMS, ContactEntry::kSms},
    {IDC_PHONES_WORK, ContactEntry::kWork},     {IDC_PHONES_HOME, ContactEntry::kHome},
    {IDC_PHONES_CAR, ContactEntry::kCar},       {IDC_PHONES_COMPANY, ContactEntry::kCompany},
    {IDC_PHONES_WORK2, ContactEntry::kWork2},   {IDC_PHONES_HOME2, ContactEntry::kHome2},
    {IDC_PHONES_MOBILE, ContactEntry::kMobile},
};

constexpr UINT kTranslatedLabels[] = {IDC_PHONES_SMS_LABEL,     IDC_PHONES_WORK_LABEL,
                                      IDC_PHONES_HOME_LABEL,    IDC_PHONES_COMPANY_LABEL,
                                      IDC_PHONES_MOBILE_LABEL,  IDC_PHONES_PHONE_LABEL,
                                      IDC_PHONES_TITLE_LABEL};
constexpr UINT kTranslatedMenuCommands[] = {IDM_DIALER_CUT,     IDM_DIALER_COPY,
                                            IDM_DIALER_PASTE,   IDM_DIALER_RELOAD,
                                            IDM_DIALER_OPTIONS, IDM_DIALER_ABOUT};

// Full width, and the pairs sharing a line: left field, right field.
constexpr int kFullWidth[] = {IDC_PHONES_TITLE, IDC_PHONES_PHONE, IDC_PHONES_MOBILE,
                              IDC_PHONES_SMS};
// Each right field is placed from the middle of its left partner's span, on the partner's line.
constexpr int kPairs[][2] = {{IDC_PHONES_HOME, IDC_PHONES_HOME2},
                             {IDC_PHONES_WORK, IDC_PHONES_WORK2},
                             {IDC_PHONES_COMPANY, IDC_PHONES_CAR}};

}  // namespace

BEGIN_MESSAGE_MAP(CDialogEditPhone, CDialog)
    ON_MESSAGE(WM_SIZE, OnSizeMessage)
END_MESSAGE_MAP()

CDialogEditPhone::CDialogEditPhone(CWnd* parent, ContactEntry* entry)
    : CDialog(IDD_DIALER_PHONES, parent), entry_(entry) {}

// Storing, translating and every grid command need both the entry and its grid.
bool CDialogEditPhone::CanStore() const { return entry_ && entry_->GetGrid(); }

LRESULT CDialogEditPhone::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return HandleBackKey(*this, message, wParam, lParam);
}

BOOL CDialogEditPhone::OnInitDialog() {
    CDialog::OnInitDialog();
    HWND menuBar = InitFullScreenDialog(m_hWnd, IDR_DIALER_PHONES_BAR, FALSE);
    OverrideBackKey(menuBar);
    if (CanStore()) {
        TranslateTexts(menuBar);
        FillFields();
    }
    // Layout runs even without an entry, so the empty fields still fit the screen.
    Layout();
    return TRUE;
}

void CDialogEditPhone::TranslateTexts(HWND menuBar) {
    SpeedDialGrid& grid = *entry_->GetGrid();
    SettingsKey* key = &grid.Settings();
    // The cancel soft key is labelled OK: OnCancel stores just as OnOK does.
    SetMenuBarButtonText(key, menuBar, IDCANCEL, IDS_DLG_OK);
    SetMenuBarButtonText(key, menuBar, IDM_DIALER_PHONES_MENU, IDS_DLG_MENU);
    for (UINT id : kTranslatedLabels) SetDlgItemTranslated(key, m_hWnd, IDD_DIALER_PHONES, id);
    // With no menu bar or no submenu, the menu translation and the desktop item are skipped.
    HMENU menu = menuBar ? reinterpret_cast<HMENU>(::SendMessageW(
                               menuBar, SHCMBM_GETSUBMENU, 0, IDM_DIALER_PHONES_MENU))
                         : nullptr;
    if (!menu) return;
    for (UINT command : kTranslatedMenuCommands)
        SetMenuItemTranslated(key, menu, IDR_DIALER_PHONES_BAR, command);
    // The desktop command is labelled with the install key's product name; with no name stored,
    // the item is removed.
    const std::wstring product = grid.InstallKey().GetString(L"ProductName", L"");
    if (product.empty())
        DeleteMenu(menu, IDM_DIALER_DESKTOP, MF_BYCOMMAND);
    else
        ModifyMenuW(menu, IDM_DIALER_DESKTOP, MF_BYCOMMAND | MF_STRING, IDM_DIALER_DESKTOP,
                    product.c_str());
}

void CDialogEditPhone::FillFields() {
    if (!entry_) return;
    shown_[0] = entry_->GetDisplayText();
    SetDlgItemTextW(m_hWnd, IDC_PHONES_TITLE, shown_[0].c_str());
    for (size_t i = 0; i < std::size(kNumberFields); ++i) {
        shown_[i + 1] = entry_->Number(kNumberFields[i].phone);
        SetDlgItemTextW(m_hWnd, kNumberFields[i].id, shown_[i + 1].c_str());
    }
}

void CDialogEditPhone::Store() {
    if (!CanStore()) return;
    // This check ties shown_ to the fields plus the title, so a field added without growing shown_
    // fails to compile.
    static_assert(std::size(kNumberFields) + 1 == sizeof(shown_) / sizeof(shown_[0]),
                  "the title and every number field");
    std::wstring typed[std::size(kNumberFields) + 1];
    typed[0] = WindowText(GetDlgItem(IDC_PHONES_TITLE));
    for (size_t i = 0; i < std::size(kNumberFields); ++i)
        typed[i + 1] = WindowText(GetDlgItem(kNumberFields[i].id));
    // Another process may have saved the entry while the dialog was open: only what the user
    // changed here goes onto it.
    SpeedDialGrid& grid = *entry_->GetGrid();
    // The lambda runs on the entry inside SaveEdited, and only differing fields are set. If only
    // the work number was retyped, only SetNumber for kWork runs, and a home number stored
    // meanwhile by another process stays.
    ReportSaveFailure(grid, grid.SaveEdited(*entry_, [&](ContactEntry& entry) {
        if (typed[0] != shown_[0]) entry.SetTitle(typed[0]);
        for (size_t i = 0; i < std::size(kNumberFields); ++i)
            if (typed[i + 1] != shown_[i + 1]) entry.SetNumber(kNumberFields[i].phone, typed[i + 1]);
    }));
    // Once typed text becomes the shown text, a later Store (Reload followed by OK, say) finds
    // nothing changed.
    for (size_t i = 0; i < std::size(typed); ++i) shown_[i] = typed[i];
}

void CDialogEditPhone::OnOK() {
    Store();
    CDialog::OnOK();
}

void CDialogEditPhone::OnCancel() {
    Store();
    CDialog::OnCancel();
}

BOOL CDialogEditPhone::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int command = LOWORD(wParam);
    switch (command) {
    // Only these menu commands go to run; every other command, OK and Cancel included, goes to the
    // base class.
    case IDM_DIALER_COPY: case IDM_DIALER_CUT: case IDM_DIALER_PASTE: case IDM_DIALER_RELOAD:
    case IDM_DIALER_OPTIONS: case IDM_DIALER_DESKTOP: case IDM_DIALER_ABOUT:
        break;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
    const auto run = [this, command] {
        switch (command) {
        case IDM_DIALER_COPY: Copy(); break;
        case IDM_DIALER_CUT: Cut(); break;
        case IDM_DIALER_PASTE: Paste(); break;
        case IDM_DIALER_RELOAD: Reload(); break;
        case IDM_DIALER_OPTIONS:
            if (CanStore()) CDialogOptions(entry_->GetGrid(), this).DoModal();
            break;
        case IDM_DIALER_DESKTOP:
            if (CanStore()) entry_->GetGrid()->StartCallrun(L"global");
            break;
        case IDM_DIALER_ABOUT:
            if (CanStore()) entry_->GetGrid()->StartCallrun(L"about");
            break;
        default: break;
        }
    };
    // Without a grid only the clipboard's commands act; a failure of theirs ends the message
    // at the framework's boundary, with no grid to name the dialer to the user.
    if (CanStore()) RunReportingFailure(*entry_->GetGrid(), run);
    else run();
    return TRUE;
}

void CDialogEditPhone::Copy() {
    // Copy acts on whichever window has focus, which is not always one of the fields.
    HWND focus = ::GetFocus();
    if (!focus) return;
    const std::wstring text = WindowText(focus);
    // An empty field leaves the clipboard as it was.
    if (!text.empty()) PutClipboardText(m_hWnd, text);
}

void CDialogEditPhone::Cut() {
    Copy();
    // The focused text is emptied even when Copy left the clipboard alone because that text was
    // already empty.
    if (HWND focus = ::GetFocus()) ::SetWindowTextW(focus, L"");
}

void CDialogEditPhone::Paste() {
    HWND focus = ::GetFocus();
    std::wstring text;
    // Paste replaces the field's whole text rather than inserting at the caret.
    if (focus && ClipboardText(m_hWnd, &text)) ::SetWindowTextW(focus, text.c_str());
}

void CDialogEditPhone::Reload() {
    if (!CanStore()) return;
    // Edits on screen are saved before the entry reloads from the contact. FillFields then resets
    // shown_, so the reloaded values count as unchanged.
    Store();
    entry_->ReloadFromContact();
    FillFields();
}

LRESULT CDialogEditPhone::OnSizeMessage(WPARAM wParam, LPARAM lParam) {
    // Default sizing runs first, so Layout reads the new client size.
    const LRESULT result = CDialog::DefWindowProc(WM_SIZE, wParam, lParam);
    Layout();
    return result;
}

void CDialogEditPhone::Layout() {
    RECT r = {};
    if (!GetClientRect(m_hWnd, &r)) return;
    // The 2-pixel inset is the right margin every field stretches to.
    InflateRect(&r, -2, -2);
    for (int id : kFullWidth) {
        RECT field = {};
        // Full-width fields keep their left, top and bottom and stretch only to the right margin.
        if (SUCCEEDED(GetControlRect(id, &field, m_hWnd)))
            MoveControl(id, field.left, field.top, r.right, field.bottom, m_hWnd);
    }
    for (const auto& pair : kPairs) {
        RECT left = {};
        // A pair whose left field is missing is skipped, right field included.
        if (FAILED(GetControlRect(pair[0], &left, m_hWnd))) continue;
        // With the left field at 4 and r.right at 238, middle is 121: the left field spans 4 to
        // 121 and the right one 121 to 238.
        const int middle = (left.left + r.right) / 2;
        MoveControl(pair[0], left.left, left.top, middle, left.bottom, m_hWnd);
        MoveControl(pair[1], middle, left.top, r.right, left.bottom, m_hWnd);
    }
}
