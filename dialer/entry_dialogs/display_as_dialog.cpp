/*
 * Edits how one speed-dial entry looks: its display text, picture source, figure, text colour,
 * border, fill and fit. Each look button steps one value in a cycle, saves the entry through the
 * grid at once, refreshes the captions and repaints the owner-drawn preview, which the entry
 * paints itself. Commands act only when the entry belongs to a grid and run inside
 * RunReportingFailure. OK stores edited text, offers to copy a changed look to all entries, and
 * saves again.
 */
#include "display_as_dialog.h"

#include <exception>
#include <string>

#include "contact_entry.h"
#include "dialer_dialog_ids.h"
#include "dialer_strings.h"
#include "dialog_controls.h"
#include "dialog_frame.h"
#include "image_picker.h"
#include "reported_failure.h"
#include "shell.h"
#include "speed_dial_grid.h"
#include "test_hooks/test_seams.h"
#include "translation.h"

namespace {

// Border and fill take the figure-name list's rows 0 (none) to 8.
constexpr int kLastColourRow = 8;
// Captions taken from the translation key at start-up; UpdateCaptions then writes over the look
// buttons among them when the entry has a grid.
constexpr UINT kTranslatedControls[] = {IDC_SHOW_LABEL,   IDC_SHOW_FROM_CONTACT,
                                        IDC_SHOW_IMAGE_FILE, IDC_SHOW_FIGURE,
                                        IDC_SHOW_BORDER,  IDC_SHOW_FILL,
                                        IDC_SHOW_FIT,     IDC_SHOW_TEXT_COLOUR,
                                        IDC_SHOW_COPY_ALL};
// Stretched to the right edge.
constexpr int kStretched[] = {IDC_SHOW_FROM_CONTACT, IDC_SHOW_IMAGE_FILE, IDC_SHOW_FIGURE,
                              IDC_SHOW_TEXT_COLOUR,  IDC_SHOW_BORDER,     IDC_SHOW_FILL,
                              IDC_SHOW_FIT,          IDC_SHOW_COPY_ALL,   IDC_SHOW_TEXT};

// The five buttons that cycle a look value through StepLook and set changed_; the picture and copy
// buttons have handlers of their own.
bool IsLookButton(int id) {
    return id == IDC_SHOW_FIGURE || id == IDC_SHOW_TEXT_COLOUR || id == IDC_SHOW_BORDER ||
           id == IDC_SHOW_FILL || id == IDC_SHOW_FIT;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialogEditContact, CDialog)
    ON_MESSAGE(WM_SIZE, OnSizeMessage)
    ON_MESSAGE(WM_DRAWITEM, OnDrawItemMessage)
END_MESSAGE_MAP()

CDialogEditContact::CDialogEditContact(CWnd* parent, ContactEntry* entry)
    : CDialog(IDD_DIALER_DISPLAY_AS, parent), entry_(entry), key_(L"Dialer", L"Movarin") {}

// Every save goes through the entry's grid, so with no entry or no grid the commands do nothing.
bool CDialogEditContact::CanEdit() const { return entry_ && entry_->GetGrid(); }

LRESULT CDialogEditContact::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Default processing goes through HandleBackKey, which pairs with the OverrideBackKey call
    // made on the menu bar in OnInitDialog.
    return HandleBackKey(*this, message, wParam, lParam);
}

BOOL CDialogEditContact::OnInitDialog() {
    CDialog::OnInitDialog();
    HWND menuBar = InitFullScreenDialog(m_hWnd, IDR_DIALER_OK_BAR, FALSE);
    SetMenuBarButtonText(&key_, menuBar, IDOK, IDS_DLG_OK);
    for (UINT id : kTranslatedControls)
        SetDlgItemTranslated(&key_, m_hWnd, IDD_DIALER_DISPLAY_AS, id);
    OverrideBackKey(menuBar);
    if (entry_) {
        // shownText_ keeps the text as first shown, so OnOK can tell whether the user edited it.
        shownText_ = entry_->GetDisplayText();
        SetDlgItemTextW(m_hWnd, IDC_SHOW_TEXT, shownText_.c_str());
        // Without a contact there is no picture to take.
        EnableControl(IDC_SHOW_FROM_CONTACT, entry_->GetContactId() != 0, m_hWnd);
    }
    UpdateCaptions();
    Layout();
    return TRUE;
}

void CDialogEditContact::UpdateCaptions() {
    if (!CanEdit()) return;
    SpeedDialGrid& grid = *entry_->GetGrid();
    // Builds "word-colour" captions: for border 3 this is the border word, a hyphen and the
    // figure-colour name of row 3.
    auto named = [this, &grid](UINT word, int row) {
        return LoadTranslatedString(word, &key_) + L"-" + grid.FigureColourName(row);
    };
    SetDlgItemTextW(m_hWnd, IDC_SHOW_BORDER, named(IDS_DLG_BORDER, int(grid.Border())).c_str());
    SetDlgItemTextW(m_hWnd, IDC_SHOW_FILL, named(IDS_DLG_FILL, entry_->GetFillColor()).c_str());
    const int fit = entry_->GetFillType();
    // Fill type 0 is shown as fit to edges, 1 as square, and every other value as cut.
    const UINT fitText = fit == 0 ? IDS_DLG_FIT_EDGES : fit == 1 ? IDS_DLG_FIT_SQUARE
                                                                  : IDS_DLG_FIT_CUT;
    SetDlgItemTextW(m_hWnd, IDC_SHOW_FIT, LoadTranslatedString(fitText, &key_).c_str());
    const int figure = entry_->GetFigure();
    // A text figure k is shown as colour row k + 1, so text figure 0 names row 1; a picture figure
    // shows only the bare word.
    const std::wstring text = entry_->IsTextFigure() ? named(IDS_DLG_TEXT, figure + 1)
                                                     : LoadTranslatedString(IDS_DLG_TEXT, &key_);
    SetDlgItemTextW(m_hWnd, IDC_SHOW_TEXT_COLOUR, text.c_str());
    std::wstring figureText = LoadTranslatedString(IDS_DLG_FIGURE, &key_);
    // Figures from kTextFigureCount up are pictures and are numbered from 0 in the caption, so
    // figure kTextFigureCount + 2 reads as number 2.
    if (figure >= kTextFigureCount) {
        // "%s" takes the word and "%d" the figure's number.
        std::wstring caption = Translate(&key_, 0, IDS_DLG_FIGURE_NUMBER, L"%s \u2116%d");
        // Each placeholder is replaced only if the translated format still holds it, so a
        // translation may leave either one out.
        if (const size_t word = caption.find(L"%s"); word != std::wstring::npos)
            caption.replace(word, 2, figureText);
        if (const size_t number = caption.find(L"%d"); number != std::wstring::npos)
            caption.replace(number, 2, std::to_wstring(figure - kTextFigureCount));
        figureText = caption;
    }
    SetDlgItemTextW(m_hWnd, IDC_SHOW_FIGURE, figureText.c_str());
}

BOOL CDialogEditContact::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const bool mine = IsLookButton(id) || id == IDC_SHOW_FROM_CONTACT ||
                      id == IDC_SHOW_IMAGE_FILE || id == IDC_SHOW_COPY_ALL;
    // Only clicks on this dialog's own buttons are handled here; everything else, IDOK included,
    // goes to the base class.
    if (!mine || HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
    // Without a grid the click is swallowed, not passed on.
    if (!CanEdit()) return TRUE;
    RunReportingFailure(*entry_->GetGrid(), [this, id] {
        if (IsLookButton(id)) StepLook(id);
        else if (id == IDC_SHOW_FROM_CONTACT) FromContact();
        else if (id == IDC_SHOW_IMAGE_FILE) ImageFile();
        else CopyToAll();
    });
    return TRUE;
}

void CDialogEditContact::StepLook(int button) {
    SpeedDialGrid& grid = *entry_->GetGrid();
    const int figure = entry_->GetFigure();
    const int fill = entry_->GetFillColor();
    switch (button) {
    case IDC_SHOW_FIGURE: {
        int next = figure + 1;
        // Cycles only through picture figures: starting from a text figure, or stepping past
        // FigureLimit, it lands on the first picture figure, kTextFigureCount.
        if (next < kTextFigureCount || next >= int(grid.FigureLimit())) next = kTextFigureCount;
        entry_->SetFigure(next);
        break;
    }
    case IDC_SHOW_TEXT_COLOUR: {
        // Text colour k is the figure-name row k + 1, the row a fill may name too.
        auto step = [](int value) { return value + 1 < kTextFigureCount ? value + 1 : 0; };
        int next = step(figure);
        // Passes over the one colour that equals the fill row: with fill 3, text colour 2 (row 3)
        // is skipped and 3 is used.
        if (next == fill - 1) next = step(next);
        entry_->SetFigure(next);
        break;
    }
    case IDC_SHOW_BORDER: {
        const int next = int(grid.Border()) + 1;
        // The border belongs to the grid, not the entry, and cycles through rows 0 to 8.
        grid.SetBorder(DWORD(next > kLastColourRow ? 0 : next));
        break;
    }
    case IDC_SHOW_FILL: {
        auto step = [](int value) { return value + 1 > kLastColourRow ? 0 : value + 1; };
        int next = step(fill);
        // A text figure's fill skips the row of its own text colour (row 0, none, is never
        // skipped); with a picture figure, stepping the fill resets the fit to 0.
        if (entry_->IsTextFigure()) {
            if (next > 0 && next == figure + 1) next = step(next);
        } else {
            entry_->SetFillType(0);
        }
        entry_->SetFillColor(next);
        break;
    }
    case IDC_SHOW_FIT: {
        const int next = entry_->GetFillType() + 1;
        // The fit wraps to 0 at ContactEntry::FillTypeCount().
        entry_->SetFillType(next < ContactEntry::FillTypeCount() ? next : 0);
        break;
    }
    default:
        return;
    }
    // Each step is saved at once, before captions and preview show it; changed_ later makes OnOK
    // offer the copy to all entries.
    Store();
    UpdateCaptions();
    RepaintPreview();
    changed_ = true;
}

void CDialogEditContact::FromContact() {
    // The picture is sized to the preview control's client rectangle, the same area the cell is
    // painted into.
    const RECT r = PreviewRect();
    entry_->UseContactPicture(r.left, r.top, r.right, r.bottom);
    Store();
    UpdateCaptions();
    RepaintPreview();
}

void CDialogEditContact::ImageFile() {
    CDialogPickImage picker(this);
    // A cancelled picker or an empty path leaves the entry as it was.
    if (picker.DoModal() != IDOK || picker.Result().empty()) return;
    const RECT r = PreviewRect();
    entry_->SetImageFile(picker.Result(), r.left, r.top, r.right, r.bottom);
    Store();
    UpdateCaptions();
    RepaintPreview();
}

void CDialogEditContact::CopyToAll() {
    // changed_ is cleared first, so OnOK does not ask again after an explicit copy.
    changed_ = false;
    SpeedDialGrid& grid = *entry_->GetGrid();
    grid.CopyViewToAll(entry_);
    // The copy touches every entry, so the whole grid is saved, not just this entry.
    ReportSaveFailure(grid, grid.Save());
}

void CDialogEditContact::Store() {
    if (!CanEdit()) return;
    SpeedDialGrid& grid = *entry_->GetGrid();
    ReportSaveFailure(grid, grid.SaveEntry(*entry_));
}

void CDialogEditContact::OnOK() {
    // Text left as shown is not stored: another program may have stored another one since,
    // which a look button's save already took in.
    if (entry_) {
        const std::wstring text = WindowText(GetDlgItem(IDC_SHOW_TEXT));
        if (text != shownText_) entry_->SetTitle(text);
    }
    // Asks at most once per OK and only after a look button ran since the last copy; the picture
    // buttons alone never set changed_.
    if (changed_ && CanEdit()) {
        changed_ = false;
        const std::wstring text = LoadTranslatedString(IDS_DLG_COPY_LOOK, &key_);
        const std::wstring caption = entry_->GetGrid()->Text(kStrDialerCaption);
        if (seams::ShowMessageBox(m_hWnd, text.c_str(), caption.c_str(), MB_YESNO) == IDYES)
            RunReportingFailure(*entry_->GetGrid(), [this] { CopyToAll(); });
    }
    // Saved even when nothing changed, so a title set just above reaches the store.
    Store();
    CDialog::OnOK();
}

RECT CDialogEditContact::PreviewRect() const {
    RECT r = {};
    // Without a preview control the rectangle stays all zero.
    if (HWND preview = GetDlgItem(IDC_SHOW_PREVIEW)) ::GetClientRect(preview, &r);
    return r;
}

void CDialogEditContact::RepaintPreview() {
    // TRUE erases the background before the entry paints the preview again.
    if (HWND preview = GetDlgItem(IDC_SHOW_PREVIEW)) ::InvalidateRect(preview, nullptr, TRUE);
}

LRESULT CDialogEditContact::OnDrawItemMessage(WPARAM wParam, LPARAM lParam) {
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (draw && draw->CtlID == IDC_SHOW_PREVIEW && entry_) {
        try {
            entry_->PaintCell(draw->hDC, draw->rcItem.left, draw->rcItem.top, draw->rcItem.right,
                              draw->rcItem.bottom);
        } catch (const std::exception&) {
            // The preview stays blank until the next paint: telling the user from inside a
            // paint would paint again.
        }
    }
    // Default processing runs after the paint for every item, the preview included.
    return CDialog::DefWindowProc(WM_DRAWITEM, wParam, lParam);
}

LRESULT CDialogEditContact::OnSizeMessage(WPARAM wParam, LPARAM lParam) {
    // The base class handles the size first; Layout then stretches the controls again, and the
    // base class's result is returned unchanged.
    const LRESULT result = CDialog::DefWindowProc(WM_SIZE, wParam, lParam);
    Layout();
    return result;
}

void CDialogEditContact::Layout() {
    RECT r = {};
    if (!GetClientRect(m_hWnd, &r)) return;
    // Leaves a 2-pixel margin: on a 240-pixel-wide client the stretched controls end at x = 238.
    InflateRect(&r, -2, -2);
    for (int id : kStretched) {
        RECT control = {};
        // Only the right edge moves; a control whose rectangle cannot be read is left where it is.
        if (SUCCEEDED(GetControlRect(id, &control, m_hWnd)))
            MoveControl(id, control.left, control.top, r.right, control.bottom, m_hWnd);
    }
}
