/*
 * Runs the row settings dialog over a RowSettingsTarget, with a RowDialogLook choosing the
 * template, soft key, alignment entries and translated labels. OnInitDialog fills the alignment
 * list and the three numeric fields from the row, then takes a snapshot of them in shown_. Save
 * compares the fields with that snapshot and writes only the ones that differ; OK and Cancel both
 * call it before closing. Copy to all rows hands all four current fields to the target's
 * CopyToAllRows. Layout stretches the alignment list, its spinner and the copy button to the
 * client's right edge on every WM_SIZE.
 */
#include "row_settings_dialog.h"

#include <commctrl.h>

#include "change_not_counted.h"
#include "dialog_controls.h"
#include "dialog_frame.h"
#include "platform_type.h"
#include "settings_dialogs_res.h"
#include "shell.h"
#include "translation.h"

namespace {

constexpr RowAlignmentEntry kLauncherAlignments[] = {
    {IDS_ALIGN_BY_WIDTH, 0},
    {IDS_ALIGN_MIDDLE, 1},
    {IDS_ALIGN_LEFT, 2},
    {IDS_ALIGN_RIGHT, 3},
};

constexpr TranslatedControl kLauncherTexts[] = {
    {IDT_LAUNCHER_ROW_SETTINGS, IDC_ROW_ICONSIZE_LABEL},
    {IDT_LAUNCHER_ROW_SETTINGS, IDC_ROW_ALIGN_LABEL},
    {IDT_LAUNCHER_ROW_SETTINGS, IDC_ROW_GAPX_LABEL},
    {IDT_LAUNCHER_ROW_SETTINGS, IDC_ROW_GAPY_LABEL},
    {IDT_LAUNCHER_ROW_SETTINGS, IDC_ROW_COPY_ALL},
};

// The counts 4 and 5 must match the two arrays above, because OnInitDialog walks them by these
// counts.
constexpr RowDialogLook kLauncherLook = {
    IDD_LAUNCHER_ROW_SETTINGS, IDM_ROW_SETTINGS_BAR, IDS_SOFTKEY_OK, L"Launcher", L"Movarin",
    kLauncherAlignments, 4, kLauncherTexts, 5,
};

// Reads a signed value: a field holding -3 gives -3, and an empty or non-numeric field gives 0.
int SignedField(HWND dialog, int id) {
    BOOL ok = FALSE;
    const int value = static_cast<int>(GetDlgItemInt(dialog, id, &ok, TRUE));
    return ok ? value : 0;
}

}  // namespace

const RowDialogLook& LauncherRowDialogLook() { return kLauncherLook; }

BEGIN_MESSAGE_MAP(CDialogOptionsRows, CDialog)
    ON_MESSAGE(WM_SIZE, OnSizeMessage)
    ON_COMMAND(IDC_ROW_COPY_ALL, OnCopyToAllRows)
    ON_NOTIFY(UDN_DELTAPOS, IDC_ROW_ALIGN_SPIN, OnAlignSpin)
END_MESSAGE_MAP()

CDialogOptionsRows::CDialogOptionsRows(CWnd* parent, RowSettingsTarget* row,
                                       const RowDialogLook& look)
    : CDialog(look.templateId, parent),
      row_(row),
      look_(look),
      languageKey_(look.product, look.company) {}

LRESULT CDialogOptionsRows::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Every message the map does not handle goes through HandleBackKey along with this dialog.
    return HandleBackKey(*this, message, wParam, lParam);
}

BOOL CDialogOptionsRows::OnInitDialog() {
    CDialog::OnInitDialog();
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);

    // The alignment list is subclassed only on Pocket PC; alignKeys_ keeps that subclass object
    // alive.
    if (GetPlatformType() & kPocketPC) {
        alignKeys_ = std::make_unique<CListBoxKeys>(IDC_ROW_ICONSIZE, IDC_ROW_GAPX);
        alignKeys_->SubclassWindow(GetDlgItem(IDC_ROW_ALIGN));
    }
    HWND menuBar = InitFullScreenDialog(m_hWnd, look_.menuBarId, FALSE);
    SetMenuBarButtonText(&languageKey_, menuBar, IDCANCEL, look_.okStringId);
    for (int i = 0; i < look_.textCount; ++i)
        SetDlgItemTranslated(&languageKey_, m_hWnd, look_.texts[i].translationKey,
                             look_.texts[i].controlId);

    // Without a row, alignment 0 is used, so the launcher's first entry, by width, comes up
    // selected.
    const int align = row_ ? row_->Align() : 0;
    for (int i = 0; i < look_.alignmentCount; ++i)
        ListBoxAddTranslated(m_hWnd, IDC_ROW_ALIGN, look_.alignments[i].stringId,
                             look_.alignments[i].value, look_.alignments[i].value == align,
                             &languageKey_);

    // Icon size spins between 4 and 999 and both gaps between 0 and 999; values typed into the
    // fields are read as they stand.
    SendDlgItemMessageW(m_hWnd, IDC_ROW_ICONSIZE_SPIN, UDM_SETRANGE32, 4, 999);
    SendDlgItemMessageW(m_hWnd, IDC_ROW_GAPX_SPIN, UDM_SETRANGE32, 0, 999);
    SendDlgItemMessageW(m_hWnd, IDC_ROW_GAPY_SPIN, UDM_SETRANGE32, 0, 999);
    // The alignment spinner only signals a step; its own position never matters.
    SendDlgItemMessageW(m_hWnd, IDC_ROW_ALIGN_SPIN, UDM_SETRANGE32, 0, 100);
    // The spinner starts in the middle of its range, leaving room to step either way.
    SendDlgItemMessageW(m_hWnd, IDC_ROW_ALIGN_SPIN, UDM_SETPOS32, 0, 50);

    if (row_) {
        SetDlgItemInt(m_hWnd, IDC_ROW_GAPY, static_cast<UINT>(row_->GapY()), TRUE);
        SetDlgItemInt(m_hWnd, IDC_ROW_GAPX, static_cast<UINT>(row_->GapX()), TRUE);
        SetDlgItemInt(m_hWnd, IDC_ROW_ICONSIZE, static_cast<UINT>(row_->IconSize()), TRUE);
    }
    // This snapshot is taken after every field is filled, and Save compares against it, so a field
    // left as shown is never written.
    shown_ = ReadFields();
    OverrideBackKey(menuBar);
    Layout();
    return TRUE;
}

RowValues CDialogOptionsRows::ReadFields() const {
    RowValues values;
    values.align = static_cast<int>(ListBoxSelectedData(m_hWnd, IDC_ROW_ALIGN));
    values.gapX = SignedField(m_hWnd, IDC_ROW_GAPX);
    values.gapY = SignedField(m_hWnd, IDC_ROW_GAPY);
    values.iconSize = SignedField(m_hWnd, IDC_ROW_ICONSIZE);
    return values;
}

void CDialogOptionsRows::Save() {
    // A null row, or one without a store, means closing writes nothing and raises no counter.
    if (!CanStore()) return;
    // Only the fields the user changed: a value shown as read (a default among them) is no
    // choice, and another program may have stored the row since.
    const RowValues values = ReadFields();
    bool changed = false;
    // Trace: with gapX shown as 2 and 5 typed, SetGapX(5) runs and changed becomes true, while an
    // iconSize still equal to its shown value is skipped.
    const auto store = [&](int value, int shown, void (RowSettingsTarget::*set)(int)) {
        if (value == shown) return;
        (row_->*set)(value);
        changed = true;
    };
    // An alignment list without a selection holds no choice to store.
    if (values.align >= 0) store(values.align, shown_.align, &RowSettingsTarget::SetAlign);
    store(values.gapX, shown_.gapX, &RowSettingsTarget::SetGapX);
    store(values.gapY, shown_.gapY, &RowSettingsTarget::SetGapY);
    store(values.iconSize, shown_.iconSize, &RowSettingsTarget::SetIconSize);
    // Updating the snapshot means that a second Save with no new edits writes nothing.
    shown_ = values;
    // The counter is raised only when something was written, and a failed raise is reported to the
    // user.
    if (changed) TellIfNotCounted(row_->RaiseChangeCounter());
}

void CDialogOptionsRows::TellIfNotCounted(LONG raised) {
    // The dialog's own title names the product.
    wchar_t caption[128] = {};
    ::GetWindowTextW(m_hWnd, caption, 128);
    TellChangeNotCounted(m_hWnd, caption, &languageKey_, raised);
}

void CDialogOptionsRows::OnOK() {
    Save();
    CDialog::OnOK();
}

void CDialogOptionsRows::OnCancel() {
    // OK and Cancel both save, so the edits are kept whichever way the dialog closes.
    Save();
    CDialog::OnCancel();
}

void CDialogOptionsRows::OnCopyToAllRows() {
    if (!CanStore()) return;
    // All four current fields go to every row, changed or not, and the counter is raised each
    // time. shown_ is not updated, so closing afterwards writes again this row's fields that
    // differ from it.
    row_->CopyToAllRows(ReadFields());
    TellIfNotCounted(row_->RaiseChangeCounter());
}

void CDialogOptionsRows::OnAlignSpin(NMHDR* header, LRESULT* result) {
    SpinListFromUpDown(GetDlgItem(IDC_ROW_ALIGN), header, result);
}

LRESULT CDialogOptionsRows::OnSizeMessage(WPARAM wParam, LPARAM lParam) {
    // Default handling runs first, then the controls follow the new client size.
    const LRESULT result = CDialog::DefWindowProc(WM_SIZE, wParam, lParam);
    Layout();
    return result;
}

void CDialogOptionsRows::Layout() {
    RECT client = {};
    if (!GetClientRect(m_hWnd, &client)) return;
    InflateRect(&client, -1, -1);
    RECT spin = {}, list = {}, button = {};
    // Without the spinner's rectangle nothing moves, the copy button included.
    if (FAILED(GetControlRect(IDC_ROW_ALIGN_SPIN, &spin, m_hWnd))) return;
    // u is the spinner's width. Example: a 240-wide client ends at 239 after the 1-pixel shrink,
    // so a 20-pixel spinner sits from 219 to 239 and the list ends at 219.
    const int u = spin.right - spin.left;
    if (SUCCEEDED(GetControlRect(IDC_ROW_ALIGN, &list, m_hWnd))) {
        MoveControl(IDC_ROW_ALIGN, list.left, list.top, client.right - u, list.bottom, m_hWnd);
        MoveControl(IDC_ROW_ALIGN_SPIN, client.right - u, spin.top, client.right, spin.bottom,
                    m_hWnd);
    }
    // The copy button keeps its left, top and bottom and stretches to the same right edge as the
    // spinner.
    if (SUCCEEDED(GetControlRect(IDC_ROW_COPY_ALL, &button, m_hWnd)))
        MoveControl(IDC_ROW_COPY_ALL, button.left, button.top, client.right, button.bottom,
                    m_hWnd);
}
