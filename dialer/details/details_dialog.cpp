/*
 * A full-screen dialog that lists the grid's entries with separators for row breaks, plus icon
 * buttons and menu commands that add, delete, move and edit them. Each command goes through
 * RunCommand so that failures are reported. Most commands first rebuild the grid, storing rows and
 * entries while keeping the selection as a Choice, and then refill the list. Each list row's data
 * is its entry index, which PaintRow uses to draw the row. A timer re-stamps the dialog guard
 * until destroy clears it.
 */
#include "details_dialog.h"

#include <exception>
#include <functional>
#include <iterator>
#include <string>

#include "dialer_dialog_ids.h"
#include "dialog_controls.h"
#include "display_as_dialog.h"
#include "dialog_frame.h"
#include "dialog_guard.h"
#include "options_dialog.h"
#include "phone_numbers_dialog.h"
#include "platform_type.h"
#include "reported_failure.h"
#include "row_settings_look.h"
#include "settings_transfer.h"
#include "shell.h"
#include "speed_dial_grid.h"
#include "translation.h"

namespace {

// Timer id that OnTimerMessage answers by re-stamping the guard.
constexpr UINT_PTR kGuardTimer = 100;
// Inset used both for the list column and for the button layout.
constexpr int kColumnInset = 4;

// Left to right under the list, with each button's face and command.
struct DetailsButton {
    int id;
    UINT icon;
    int command;
};
// Each button's id, face and command, in layout order; CommandOfButton, OnOK and OnDrawItemMessage
// search this table.
constexpr DetailsButton kButtons[] = {
    {IDC_DIALER_ADD, IDI_DIALER_ADD, IDM_DIALER_ADD_CONTACT},
    {IDC_DIALER_DELETE, IDI_DIALER_DELETE, IDM_DIALER_DELETE},
    {IDC_DIALER_UP, IDI_DIALER_UP, IDM_DIALER_UP},
    {IDC_DIALER_DOWN, IDI_DIALER_DOWN, IDM_DIALER_DOWN},
    {IDC_DIALER_PHONES, IDI_DIALER_PHONES, IDM_DIALER_EDIT_PHONES},
    {IDC_DIALER_PHOTO, IDI_DIALER_PHOTO, IDM_DIALER_EDIT_PHOTO},
    {IDC_DIALER_ADD_OPTIONS, IDI_DIALER_ADD_OPTIONS, IDM_DIALER_ADD_OPTIONS},
    {IDC_DIALER_OPTIONS, IDI_DIALER_OPTIONS, IDM_DIALER_OPTIONS},
};
constexpr int kButtonCount = int(std::size(kButtons));

// Menu items whose text TranslateMenu replaces with the translated text.
constexpr UINT kTranslatedMenuCommands[] = {
    IDM_DIALER_ADD_CONTACT, IDM_DIALER_ADD_OPTIONS, IDM_DIALER_DELETE,
    IDM_DIALER_UP,          IDM_DIALER_DOWN,        IDM_DIALER_EDIT_PHONES,
    IDM_DIALER_EDIT_PHOTO,  IDM_DIALER_OPTIONS,     IDM_DIALER_EXPORT_IMPORT,
    IDM_DIALER_ABOUT,
};

// Returns 0 for an id that is not a button, which OnCommand reads as "a plain command".
int CommandOfButton(int id) {
    for (const DetailsButton& button : kButtons)
        if (button.id == id) return button.command;
    return 0;
}

bool OnSmartphone() { return GetPlatformType() == kSmartphone; }

}  // namespace

BEGIN_MESSAGE_MAP(CMovarinDialerOptionsDlg, CDialog)
    ON_MESSAGE(WM_SIZE, OnSizeMessage)
    ON_MESSAGE(WM_DRAWITEM, OnDrawItemMessage)
    ON_MESSAGE(WM_TIMER, OnTimerMessage)
    ON_MESSAGE(WM_DESTROY, OnDestroyMessage)
    ON_NOTIFY(NM_CUSTOMDRAW, IDC_DIALER_LIST, OnListCustomDraw)
END_MESSAGE_MAP()

CMovarinDialerOptionsDlg::CMovarinDialerOptionsDlg(SpeedDialGrid& grid)
    : CDialog(IDD_DIALER_DETAILS, nullptr),
      grid_(grid),
      repeat_({IDC_DIALER_DELETE, IDC_DIALER_UP, IDC_DIALER_DOWN}) {}

CMovarinDialerOptionsDlg::~CMovarinDialerOptionsDlg() = default;

HWND CMovarinDialerOptionsDlg::List() const { return GetDlgItem(IDC_DIALER_LIST); }

BOOL CMovarinDialerOptionsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    // Stamped now, then re-stamped by kGuardTimer every kGuardPeriodMs.
    StampDialogGuard(grid_.Settings(), GuardedDialog::DialerDetails, m_hWnd);
    SetTimer(kGuardTimer, kGuardPeriodMs);
    // Starts the repeat for the held Delete, Up and Down buttons given to repeat_.
    repeat_.Start(m_hWnd);

    HWND menuBar = InitFullScreenDialog(m_hWnd, IDR_DIALER_DETAILS_BAR, FALSE);

    // Smartphone has no stylus: the list's edges lead to the buttons instead.
    CItemListWnd::KeyHandler keys;
    // On other platforms keys stays empty, and the list handles its keys itself.
    if (OnSmartphone()) keys = [this](UINT key) { return OnListKey(key); };
    listWnd_ = std::make_unique<CItemListWnd>(painter_, std::move(keys));
    if (HWND list = List()) listWnd_->SubclassWindow(list);

    TranslateMenu(menuBar);

    if (HWND list = List())
        SetUpListColumn(m_hWnd, list, LoadTranslatedString(IDS_DLG_CONTACTS, &grid_.Settings()),
                        kColumnInset);
    FillList();
    return TRUE;
}

// Removes the desktop item when the install key has no ProductName, and otherwise labels the item
// with that name.
void CMovarinDialerOptionsDlg::TranslateMenu(HWND menuBar) {
    SettingsKey& key = grid_.Settings();
    SetMenuBarButtonText(&key, menuBar, IDCANCEL, IDS_DLG_OK);
    SetMenuBarButtonText(&key, menuBar, IDM_DIALER_DETAILS_MENU, IDS_DLG_MENU);
    HMENU menu = menuBar ? reinterpret_cast<HMENU>(::SendMessageW(
                               menuBar, SHCMBM_GETSUBMENU, 0, IDM_DIALER_DETAILS_MENU))
                         : nullptr;
    if (!menu) return;
    const std::wstring product = grid_.InstallKey().GetString(L"ProductName", L"");
    if (product.empty())
        DeleteMenu(menu, IDM_DIALER_DESKTOP, MF_BYCOMMAND);
    else
        ModifyMenuW(menu, IDM_DIALER_DESKTOP, MF_BYCOMMAND | MF_STRING, IDM_DIALER_DESKTOP,
                    product.c_str());
    for (UINT command : kTranslatedMenuCommands)
        SetMenuItemTranslated(&key, menu, IDR_DIALER_DETAILS_BAR, command);
}

// The selection is clamped to the entries: current 7 with 5 entries selects row 4, and a negative
// current selects row 0.
void CMovarinDialerOptionsDlg::FillList() {
    HWND list = List();
    if (!list) return;
    // Drawn once when filled: a list that redraws at each row takes seconds for a few hundred.
    const ListRedrawPause pause(list);
    ListView_DeleteAllItems(list);
    // Separators are inserted before counting, so each row break is a list row too.
    grid_.InsertRowBreaks();
    const int count = grid_.EntryCount();
    int chosen = grid_.GetCurrent();
    if (chosen > count - 1) chosen = count - 1;
    if (chosen < 0) chosen = 0;
    for (int i = 0; i < count; ++i) {
        ContactEntry* entry = grid_.EntryAt(i);
        const std::wstring text = entry->IsRowBreak() ? L"" : entry->GetDisplayText();
        LVITEMW row = {};
        row.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
        row.iItem = i;
        row.pszText = const_cast<wchar_t*>(text.c_str());
        // The row's data is its entry index, which SelectedEntry and the painting read back.
        row.lParam = i;
        row.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        row.state = i == chosen ? LVIS_SELECTED | LVIS_FOCUSED : 0;
        ListView_InsertItem(list, &row);
    }
    if (count > 0) ListView_EnsureVisible(list, chosen, FALSE);
}

// Returns the selected row's data, the entry index, and optionally the row itself.
int CMovarinDialerOptionsDlg::SelectedEntry(int* row) const {
    HWND list = List();
    const int selected = SelectedListRow(list);
    if (row) *row = selected;
    return int(ListRowData(list, selected));
}

void CMovarinDialerOptionsDlg::Rebuild() {
    // Rows the user left as they were are not stored again: another process may have chosen
    // other ones meanwhile, which the list then shows. So is a number of rows that another
    // process chose while the user only moved entries across the breaks or deleted some.
    const bool rowsChanged = grid_.RowBreaksChanged() && !grid_.RowsChosenElsewhere();
    // Turns the separators in the list into the grid's rows before saving.
    grid_.RowsFromBreaks();
    if (rowsChanged) grid_.SaveLineBreaks();
    // An import leaves "cfgid" to this save, which then moves it on for the running panels.
    ReportSaveFailure(grid_, grid_.Save(rowsChanged || imported_));
    imported_ = false;
    if (!rowsChanged) grid_.BuildFixedRows(true);
    grid_.InsertRowBreaks();
}

// For row 6 with separators at rows 2 and 5, the choice is separator 2, the third one.
CMovarinDialerOptionsDlg::Choice CMovarinDialerOptionsDlg::ChoiceAt(int index) const {
    // Separators are made anew and may move: an entry is found again by itself, a separator by
    // its place among the separators (the k-th still ends the k-th row).
    Choice choice;
    const ContactEntry* chosen = grid_.EntryAt(index);
    if (chosen && chosen->IsRowBreak()) {
        choice.separator = 0;
        for (int i = 0; i < index; ++i)
            if (grid_.EntryAt(i)->IsRowBreak()) ++choice.separator;
    } else {
        choice.entry = chosen;
    }
    return choice;
}

// Counts separators as it scans, so separator 2 is found at the third break even when breaks have
// moved. Returns -1 when nothing matches.
int CMovarinDialerOptionsDlg::Find(const Choice& choice) const {
    for (int i = 0, separators = 0; i < grid_.EntryCount(); ++i) {
        const ContactEntry* entry = grid_.EntryAt(i);
        if (entry->IsRowBreak() ? separators++ == choice.separator : entry == choice.entry)
            return i;
    }
    return -1;
}

// Returns the chosen entry's new index, or -1 if it is gone.
int CMovarinDialerOptionsDlg::RebuildKeepingChoice() {
    const Choice choice = ChoiceAt(SelectedEntry(nullptr));
    Rebuild();
    const int found = Find(choice);
    grid_.SetCurrent(found);
    FillList();
    return found;
}

// The choice is taken from the current entry before the dialog runs. Separators are reinserted and
// the selection found again only when the dialog changed Lines.
void CMovarinDialerOptionsDlg::RunKeepingRows(const std::function<void()>& dialog) {
    const DWORD linesBefore = grid_.Lines();
    const Choice choice = ChoiceAt(grid_.GetCurrent());
    dialog();
    if (grid_.Lines() == linesBefore) return;
    // The current index counts the old separators.
    grid_.InsertRowBreaks();
    grid_.SetCurrent(Find(choice));
    FillList();
}

// Button ids map to their commands and only BN_CLICKED runs them. Any other notification, and any
// unknown command, goes to CDialog.
BOOL CMovarinDialerOptionsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    int command = LOWORD(wParam);
    if (const int ofButton = CommandOfButton(command)) {
        if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
        command = ofButton;
    }
    switch (command) {
    case IDM_DIALER_ADD_CONTACT: case IDM_DIALER_ADD_OPTIONS: case IDM_DIALER_DELETE:
    case IDM_DIALER_UP: case IDM_DIALER_DOWN: case IDM_DIALER_EDIT_PHONES:
    case IDM_DIALER_EDIT_PHOTO: case IDM_DIALER_OPTIONS: case IDM_DIALER_EXPORT_IMPORT:
    case IDM_DIALER_DESKTOP: case IDM_DIALER_ABOUT:
        RunCommand(command);
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CMovarinDialerOptionsDlg::RunCommand(int command) {
    RunReportingFailure(grid_, [this, command] {
        switch (command) {
        case IDM_DIALER_ADD_CONTACT: AddContact(); break;
        case IDM_DIALER_ADD_OPTIONS: AddOptions(); break;
        case IDM_DIALER_DELETE: case IDM_DIALER_UP: case IDM_DIALER_DOWN:
            DeleteOrMove(command);
            break;
        case IDM_DIALER_EDIT_PHONES: EditPhones(); break;
        case IDM_DIALER_EDIT_PHOTO: EditPhoto(); break;
        case IDM_DIALER_OPTIONS: Options(); break;
        case IDM_DIALER_EXPORT_IMPORT: ExportImport(); break;
        case IDM_DIALER_DESKTOP: grid_.StartCallrun(L"global"); break;
        case IDM_DIALER_ABOUT: grid_.StartCallrun(L"about"); break;
        default: break;
        }
    });
}

// The list is refilled only when the chooser added a contact.
void CMovarinDialerOptionsDlg::AddContact() {
    RebuildKeepingChoice();
    if (grid_.AddContactFromChooser()) FillList();
}

// Refilled only when the number of entries changed.
void CMovarinDialerOptionsDlg::AddOptions() {
    RebuildKeepingChoice();
    const int before = grid_.EntryCount();
    ReportSaveFailure(grid_, grid_.AddOptionsItem());
    if (grid_.EntryCount() != before) FillList();
}

// The selected entry becomes the grid's current one before it is deleted or moved.
void CMovarinDialerOptionsDlg::DeleteOrMove(int command) {
    int row = -1;
    const int entry = SelectedEntry(&row);
    if (row < 0 || !grid_.EntryAt(entry)) return;
    grid_.SetCurrent(entry);
    HWND list = List();
    if (command == IDM_DIALER_DELETE) {
        // Only the deleted row is removed, so the list is not filled again.
        if (grid_.DeleteCurrent()) RemoveDeletedListRow(list, row);
        return;
    }
    const bool up = command == IDM_DIALER_UP;
    if (!(up ? grid_.MoveCurrentUp() : grid_.MoveCurrentDown())) return;
    // Rows are drawn from the entry at their position, so the swapped entries show at once.
    ListView_SetItemState(list, row, 0, LVIS_SELECTED | LVIS_FOCUSED);
    // The row the moved entry now occupies.
    const int target = up ? row - 1 : row + 1;
    ListView_SetItemState(list, target, LVIS_FOCUSED, LVIS_FOCUSED);
    SelectListRow(list, target);
    ::InvalidateRect(list, nullptr, TRUE);
}

void CMovarinDialerOptionsDlg::EditRow(int rowNumber) {
    RunDialerRowSettings(grid_, rowNumber, this);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// A row break opens the settings of its row. An entry with a contact id opens the phone-number
// dialog; any other opens the contact editor. Only OK saves.
void CMovarinDialerOptionsDlg::EditPhones() {
    ContactEntry* entry = grid_.EntryAt(RebuildKeepingChoice());
    if (!entry) return;
    if (entry->IsRowBreak()) {
        EditRow(entry->GetIndex() + 1);
        return;
    }
    RunKeepingRows([&] {
        // The phone numbers dialog's menu reaches the options, which may change "Lines".
        const INT_PTR result = entry->GetContactId() ? CDialogEditPhone(this, entry).DoModal()
                                                     : CDialogEditContact(this, entry).DoModal();
        if (result == IDOK) ReportSaveFailure(grid_, grid_.Save());
    });
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CMovarinDialerOptionsDlg::EditPhoto() {
    ContactEntry* entry = grid_.EntryAt(RebuildKeepingChoice());
    if (!entry) return;
    if (entry->IsRowBreak()) {
        EditRow(entry->GetIndex() + 1);
        return;
    }
    CDialogEditContact(this, entry).DoModal();
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CMovarinDialerOptionsDlg::Options() {
    RebuildKeepingChoice();
    RunKeepingRows([&] { CDialogOptions(&grid_, this).DoModal(); });
}

// Yes exports and No imports. A successful import refills the list and marks imported_ for the
// next Rebuild.
void CMovarinDialerOptionsDlg::ExportImport() {
    const int answer = AskExportOrImport(grid_);
    if (answer == IDYES) {
        ExportDialerSettings(grid_, m_hWnd);
    } else if (answer == IDNO && ImportDialerSettings(grid_, m_hWnd)) {
        imported_ = true;
        FillList();
    }
}

// On Pocket PC, OK stores the list and closes. Otherwise it runs the command of the focused
// button, if any button has focus.
void CMovarinDialerOptionsDlg::OnOK() {
    if (GetPlatformType() & kPocketPC) {
        Rebuild();
        EndDialog(IDOK);
        return;
    }
    HWND focus = ::GetFocus();
    for (const DetailsButton& button : kButtons)
        if (focus && focus == GetDlgItem(button.id)) RunCommand(button.command);
}

// Cancel also stores the list before closing, so edits are kept on either close.
void CMovarinDialerOptionsDlg::OnCancel() {
    Rebuild();
    EndDialog(IDCANCEL);
}

// Returns whether the key was handled. Enter edits phones; Left and Right always move to the Add
// button, as do Up on the first row and Down on the last row or with nothing selected.
bool CMovarinDialerOptionsDlg::OnListKey(UINT key) {
    HWND list = List();
    if (key == VK_RETURN) {
        RunCommand(IDM_DIALER_EDIT_PHONES);
        return true;
    }
    const int focused = SelectedListRow(list);
    const int last = ListView_GetItemCount(list) - 1;
    const bool toButtons = key == VK_LEFT || key == VK_RIGHT || (key == VK_UP && focused == 0) ||
                           (key == VK_DOWN && (focused < 0 || focused == last));
    if (!toButtons) return false;
    ::SetFocus(GetDlgItem(IDC_DIALER_ADD));
    return true;
}

LRESULT CMovarinDialerOptionsDlg::OnSizeMessage(WPARAM wParam, LPARAM lParam) {
    DefWindowProc(WM_SIZE, wParam, lParam);
    int ids[kButtonCount];
    for (int k = 0; k < kButtonCount; ++k) ids[k] = kButtons[k].id;
    LayoutListAndButtons(m_hWnd, IDC_DIALER_LIST, ids, kButtonCount, kColumnInset);
    return 0;
}

// index is the row data, an entry index. A missing entry gets only the background.
void CMovarinDialerOptionsDlg::PaintRow(HDC dc, const RECT& rect, LPARAM index, bool selected) {
    ContactEntry* entry = grid_.EntryAt(int(index));
    const int height = rect.bottom - rect.top;
    if (entry && entry->IsRowBreak()) {
        // The strip starts one row height further left, so that a separator stands apart.
        RECT strip = rect;
        strip.left -= height;
        painter_.PaintBackground(dc, strip, selected);
        painter_.PaintBreakBar(dc, rect, selected);
        return;
    }
    painter_.PaintBackground(dc, rect, selected);
    if (!entry) return;
    const RECT square = RowIconSquare(rect);
    entry->PaintCell(dc, square.left, square.top, square.right, square.bottom, false);
    painter_.PaintTitle(dc, rect, entry->GetDisplayText().c_str(), selected);
}

void CMovarinDialerOptionsDlg::OnListCustomDraw(NMHDR* header, LRESULT* result) {
    *result = CustomDrawListRows(header, [this](HDC dc, const RECT& rect, int, LPARAM data,
                                                bool selected) {
        try {
            PaintRow(dc, rect, data, selected);
        } catch (const std::exception&) {
            // The row stays blank until the next paint: telling the user from inside a paint
            // would paint again.
        }
    });
}

LRESULT CMovarinDialerOptionsDlg::OnDrawItemMessage(WPARAM wParam, LPARAM lParam) {
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    // An owner-drawn list may ask for its rows here rather than through custom draw.
    if (draw && draw->CtlID == IDC_DIALER_LIST && draw->itemID != UINT(-1)) {
        try {
            PaintRow(draw->hDC, draw->rcItem, ListRowData(List(), int(draw->itemID)),
                     (draw->itemState & ODS_SELECTED) != 0);
        } catch (const std::exception&) {
            // As in the custom draw: blank until the next paint.
        }
        return TRUE;
    }
    for (const DetailsButton& button : kButtons)
        if (draw && int(draw->CtlID) == button.id) {
            DrawIconButton(*draw, button.icon);
            return TRUE;
        }
    return DefWindowProc(WM_DRAWITEM, wParam, lParam);
}

LRESULT CMovarinDialerOptionsDlg::OnTimerMessage(WPARAM wParam, LPARAM lParam) {
    switch (wParam) {
    case kGuardTimer:
        StampDialogGuard(grid_.Settings(), GuardedDialog::DialerDetails, m_hWnd);
        return 0;
    case HeldButtonRepeat::kTimerId:
        repeat_.OnTimer(m_hWnd, [this](int id) { RunCommand(CommandOfButton(id)); });
        return 0;
    default:
        return DefWindowProc(WM_TIMER, wParam, lParam);
    }
}

LRESULT CMovarinDialerOptionsDlg::OnDestroyMessage(WPARAM wParam, LPARAM lParam) {
    // Clears the guard stamped in OnInitDialog and renewed by the timer.
    ClearDialogGuard(grid_.Settings(), GuardedDialog::DialerDetails);
    return DefWindowProc(WM_DESTROY, wParam, lParam);
}
