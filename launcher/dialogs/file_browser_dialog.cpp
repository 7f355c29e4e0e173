/*
 * Runs the launcher's modal file chooser, made of a filter list box, a folder list and a file list
 * whose rows BrowseListing fills and whose notifications it sees first. A filter change reaches
 * the file list through CheckFilter, which runs on the list box's selection-change notice and on
 * each tick of a timer; the timer catches selections that the spinner or arrow keys moved without
 * a notice. The three lists are subclassed with KeyProc, so the arrow keys that HandleArrow takes
 * move focus between them or step the filter and never reach the lists. Select stores the
 * listing's selected file and closes with IDOK; with no file selected it shows a message and stays
 * open.
 */
#include "file_browser_dialog.h"

#include "dialog_controls.h"
#include "dialog_frame.h"
#include "dialog_ids.h"
#include "platform_type.h"
#include "test_hooks/test_seams.h"
#include "translation.h"

namespace {

// This timer id is given to SetTimer and matched in OnTimerMessage; the interval is in
// milliseconds, so the filter is checked every 1.5 seconds.
constexpr UINT_PTR kFilterTimer = 100;
constexpr UINT kFilterCheckMs = 1500;
// Each of these controls is subclassed with its own id as the subclass id, which KeyProc hands to
// HandleArrow to pick the key rules.
const int kKeyListIds[] = {IDC_BROWSE_FILTER, IDC_BROWSE_FOLDERS, IDC_BROWSE_FILES};
constexpr BrowseListIds kListIds = {IDC_BROWSE_PATH, IDC_BROWSE_FOLDERS, IDC_BROWSE_FILES,
                                    IDI_PARENT_FOLDER};

// The list box entry before or after the selected one, wrapping at both ends.
void StepListBox(HWND listBox, int step) {
    // LB_GETCOUNT answers LB_ERR (-1) on failure, which is treated like an empty list.
    const int count = static_cast<int>(SendMessageW(listBox, LB_GETCOUNT, 0, 0));
    if (count <= 0) return;
    int index = static_cast<int>(SendMessageW(listBox, LB_GETCURSEL, 0, 0));
    // With no selection (LB_ERR) the first entry is chosen whatever the step. Adding count keeps
    // the index non-negative: with 3 entries at index 0, a step of -1 gives (0 - 1 + 3) % 3 = 2,
    // the last entry.
    index = index < 0 ? 0 : (index + step + count) % count;
    SendMessageW(listBox, LB_SETCURSEL, index, 0);
}

RECT ControlRect(HWND dialog, int id) {
    // The rectangle starts zeroed, so callers see zero sizes wherever GetControlRect wrote
    // nothing.
    RECT rect = {};
    GetControlRect(id, &rect, dialog);
    return rect;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMovarinBrowseDlg, CDialog)
    ON_MESSAGE(WM_SIZE, OnSizeMessage)
    ON_MESSAGE(WM_TIMER, OnTimerMessage)
    ON_NOTIFY(NM_CLICK, IDC_BROWSE_FOLDERS, OnFolderClick)
    ON_NOTIFY(LVN_KEYDOWN, IDC_BROWSE_FOLDERS, OnFolderKeyDown)
    ON_COMMAND(IDC_SELECT, OnSelect)
    ON_CONTROL(LBN_SELCHANGE, IDC_BROWSE_FILTER, OnFilterSelChange)
END_MESSAGE_MAP()

CMovarinBrowseDlg::CMovarinBrowseDlg(CWnd* parent)
    : CDialog(IDD_BROWSE, parent),
      listing_(kListIds, BrowseListing::Order::ByText),
      key_(L"Launcher", L"Movarin") {}

BrowseFileRule CMovarinBrowseDlg::FileRule(int filter) {
    // `filter` is captured by value, so the rule stays valid after this call returns; the flag is
    // true only for kFilterFolders.
    return {[filter](const std::wstring& name) { return NamePassesFilter(filter, name.c_str()); },
            filter == kFilterFolders};
}

BOOL CMovarinBrowseDlg::OnInitDialog() {
    // The entries are added before CDialog::OnInitDialog. Each one carries its filter value as
    // data, which CheckFilter reads back, and the last argument marks the entry equal to filter_,
    // so a filter set through SetFilter before DoModal appears as the choice.
    for (const BrowseFilterChoice& choice : kBrowseFilterChoices)
        ListBoxAddTranslated(m_hWnd, IDC_BROWSE_FILTER, choice.stringId, choice.filter,
                             choice.filter == filter_, &key_);
    CDialog::OnInitDialog();
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);

    HWND menuBar = InitFullScreenDialog(m_hWnd, IDR_MENUBAR_SELECT_CANCEL, FALSE);
    SetMenuBarButtonText(&key_, menuBar, IDCANCEL, IDS_CANCEL);
    SetMenuBarButtonText(&key_, menuBar, IDC_SELECT, IDS_OK);
    SetDlgItemTranslated(&key_, m_hWnd, IDD_BROWSE, IDC_BROWSE_FILTER_LABEL);

    // The spinner steps through the filter entries and wraps; it moves the list box selection
    // without telling the dialog, which the filter check picks up.
    const LRESULT filterCount = SendDlgItemMessageW(m_hWnd, IDC_BROWSE_FILTER, LB_GETCOUNT, 0, 0);
    // The spinner range 0 to count - 1 matches the list box indices, and its position starts at
    // the current selection.
    SendDlgItemMessageW(m_hWnd, IDC_BROWSE_FILTER_SPIN, UDM_SETRANGE32, 0, filterCount - 1);
    SendDlgItemMessageW(m_hWnd, IDC_BROWSE_FILTER_SPIN, UDM_SETPOS32, 0,
                        SendDlgItemMessageW(m_hWnd, IDC_BROWSE_FILTER, LB_GETCURSEL, 0, 0));

    // The listing is prepared on the dialog window before it gets a file rule and lists its first
    // folder.
    listing_.Prepare(m_hWnd);
    listing_.SetFileRule(FileRule(filter_));

    // The dialog pointer travels as the subclass reference data, so the static KeyProc can reach
    // HandleArrow; KeyProc removes each subclass again on WM_NCDESTROY.
    for (int id : kKeyListIds)
        SetWindowSubclass(GetDlgItem(id), &CMovarinBrowseDlg::KeyProc, id,
                          reinterpret_cast<DWORD_PTR>(this));

    SetTimer(kFilterTimer, kFilterCheckMs);
    listing_.ListFolder({kRootFolder, kRootFolder});
    return TRUE;
}

// An empty path from the listing means no file is selected. The dialog then stays open with a
// translated message, and result_ keeps its earlier value.
void CMovarinBrowseDlg::OnSelect() {
    std::wstring chosen = listing_.SelectedFile();
    if (!chosen.empty()) {
        result_ = std::move(chosen);
        EndDialog(IDOK);
        return;
    }
    const std::wstring text = LoadTranslatedString(IDS_SELECT_A_FILE, &key_);
    const std::wstring caption = LoadTranslatedString(IDS_LAUNCHER_TITLE, &key_);
    seams::ShowMessageBox(m_hWnd, text.c_str(), caption.c_str(), MB_OK);
}

void CMovarinBrowseDlg::OnOK() {
    // Only focus on the file list selects a file. Anywhere else the action key opens the selected
    // folder, so this key can close the dialog only from the file list.
    if (GetFocus() == GetDlgItem(IDC_BROWSE_FILES))
        OnSelect();
    else
        listing_.OpenSelectedFolder();
}

BOOL CMovarinBrowseDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // The listing sees every notification first; only the ones it declines reach the message map's
    // NM_CLICK and LVN_KEYDOWN handlers.
    if (listing_.OnNotify(reinterpret_cast<const NMHDR*>(lParam), result)) return TRUE;
    return CDialog::OnNotify(wParam, lParam, result);
}

void CMovarinBrowseDlg::OnFilterSelChange() { CheckFilter(); }

void CMovarinBrowseDlg::CheckFilter() {
    // The filter value is the data of the selected list box entry. The early return makes
    // unchanged timer ticks cost nothing. Because filter_ is stored before the range check, an
    // out-of-range value is recorded once and then ignored on later ticks, leaving the rule and
    // the file list as they were.
    const int chosen = static_cast<int>(ListBoxSelectedData(m_hWnd, IDC_BROWSE_FILTER));
    if (chosen == filter_) return;
    filter_ = chosen;
    if (filter_ < kFilterAll || filter_ > kFilterImages) return;
    listing_.SetFileRule(FileRule(filter_));
    listing_.FillFiles(listing_.CurrentFolder());
}

void CMovarinBrowseDlg::OnFolderClick(NMHDR*, LRESULT* result) {
    // A click on a folder row opens that folder at once.
    listing_.OpenSelectedFolder();
    *result = 0;
}

void CMovarinBrowseDlg::OnFolderKeyDown(NMHDR* header, LRESULT* result) {
    // Only Enter opens the selected folder; other keys are left to the list view.
    if (reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey == VK_RETURN)
        listing_.OpenSelectedFolder();
    *result = 0;
}

LRESULT CMovarinBrowseDlg::OnTimerMessage(WPARAM wParam, LPARAM) {
    if (wParam == kFilterTimer) CheckFilter();
    return 0;
}

LRESULT CMovarinBrowseDlg::OnSizeMessage(WPARAM, LPARAM) {
    LayOut();
    return 0;
}

// The layout keeps a 2-pixel side margin and a 3-pixel top and bottom margin. Under the
// folders-only filter the folder list fills that area and no other control moves. Otherwise, for a
// client of 240 by 300 with a 20-pixel path box, h = 294, the file list spans 147 to 274, and the
// filter row starts at 274.
void CMovarinBrowseDlg::LayOut() {
    RECT client = {};
    GetClientRect(m_hWnd, &client);
    const RECT r = {client.left + 2, client.top + 3, client.right - 2, client.bottom - 3};
    const int h = r.bottom - r.top;
    if (filter_ == kFilterFolders) {
        MoveControl(IDC_BROWSE_FOLDERS, r.left, r.top, r.right, r.bottom, m_hWnd);
        return;
    }
    const RECT path = ControlRect(m_hWnd, IDC_BROWSE_PATH);
    const int pathHeight = path.bottom - path.top;
    // The path box sits at the client's top-left corner, outside the margins, and keeps its own
    // width and height.
    MoveControl(IDC_BROWSE_PATH, client.left, client.top, client.left + path.right - path.left,
                client.top + pathHeight, m_hWnd);
    MoveControl(IDC_BROWSE_FOLDERS, r.left, r.top + pathHeight, r.right, r.top + h / 2, m_hWnd);
    const int filesTop = h / 2;
    const int filesBottom = filesTop + h / 2 - pathHeight;
    MoveControl(IDC_BROWSE_FILES, r.left, filesTop, r.right, filesBottom, m_hWnd);

    const RECT label = ControlRect(m_hWnd, IDC_BROWSE_FILTER_LABEL);
    const RECT spin = ControlRect(m_hWnd, IDC_BROWSE_FILTER_SPIN);
    const int rowHeight = label.bottom - label.top;
    // In the filter row the label keeps its width at the left and the spinner keeps its width at
    // the right; the list box takes the space between them.
    const int labelRight = r.left + label.right - label.left;
    const int spinLeft = r.right - (spin.right - spin.left);
    MoveControl(IDC_BROWSE_FILTER_LABEL, r.left, filesBottom, labelRight, filesBottom + rowHeight,
                m_hWnd);
    MoveControl(IDC_BROWSE_FILTER, labelRight, filesBottom, spinLeft, filesBottom + rowHeight, m_hWnd);
    MoveControl(IDC_BROWSE_FILTER_SPIN, spinLeft, filesBottom, r.right, filesBottom + rowHeight,
                m_hWnd);
}

bool CMovarinBrowseDlg::HandleArrow(int controlId, WPARAM key) {
    // Answers true when the key was used, so KeyProc swallows it. On the filter list box a
    // smartphone steps with up and down and moves focus with left and right; other platforms swap
    // the two pairs. The folder list and the file list move focus around the ring of filter,
    // folders and files.
    auto focus = [this](int id) { ::SetFocus(GetDlgItem(id)); };
    switch (controlId) {
    case IDC_BROWSE_FILTER: {
        HWND filter = GetDlgItem(IDC_BROWSE_FILTER);
        const bool smartphone = GetPlatformType() == kSmartphone;
        const WPARAM previous = smartphone ? VK_UP : VK_LEFT;
        const WPARAM next = smartphone ? VK_DOWN : VK_RIGHT;
        const WPARAM toFiles = smartphone ? VK_LEFT : VK_UP;
        const WPARAM toFolders = smartphone ? VK_RIGHT : VK_DOWN;
        if (key == previous) StepListBox(filter, -1);
        else if (key == next) StepListBox(filter, +1);
        else if (key == toFiles) focus(IDC_BROWSE_FILES);
        else if (key == toFolders) focus(IDC_BROWSE_FOLDERS);
        else return false;
        return true;
    }
    case IDC_BROWSE_FOLDERS:
        if (key == VK_LEFT) focus(IDC_BROWSE_FILTER);
        else if (key == VK_RIGHT) focus(IDC_BROWSE_FILES);
        else return false;
        return true;
    case IDC_BROWSE_FILES:
        if (key == VK_LEFT) focus(IDC_BROWSE_FOLDERS);
        else if (key == VK_RIGHT) focus(IDC_BROWSE_FILTER);
        else return false;
        return true;
    }
    return false;
}

LRESULT CALLBACK CMovarinBrowseDlg::KeyProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam, UINT_PTR id, DWORD_PTR dialog) {
    switch (message) {
    case WM_GETDLGCODE:
        // DLGC_WANTARROWS makes the dialog manager deliver the arrow keys to the control as
        // WM_KEYDOWN instead of using them for its own navigation.
        return DefSubclassProc(window, message, wParam, lParam) | DLGC_WANTARROWS;
    case WM_KEYDOWN:
        // A key taken by HandleArrow never reaches the control's own procedure; any other key
        // falls through to DefSubclassProc.
        if (reinterpret_cast<CMovarinBrowseDlg*>(dialog)->HandleArrow(static_cast<int>(id), wParam))
            return 0;
        break;
    case WM_NCDESTROY:
        // The subclass is removed on WM_NCDESTROY, the window's last message, and the message is
        // still passed on afterwards.
        RemoveWindowSubclass(window, &CMovarinBrowseDlg::KeyProc, id);
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}
