/*
 * Lists every candidate of the picker's own ItemStore as a checked row in a report-style list,
 * except null entries and folder-icon shortcuts. Each row's lParam points at its candidate, so the
 * rows, the icon thread and the save all work on the same objects. Taps and Enter flip the checks,
 * and a group header flips its members too. The "add" rows open the file browser or URL dialog and
 * insert the new item into its group. PickerIconThread starts once the list is filled and hands
 * back icons through kPickerIconLoaded. Closing stops that thread before saving when anything
 * changed.
 */
#include "item_picker_dialog.h"

#include <commctrl.h>

#include "app.h"
#include "change_not_counted.h"
#include "dialog_frame.h"
#include "dialog_ids.h"
#include "file_browser_dialog.h"
#include "item_catalog.h"
#include "item_icon.h"
#include "item_store.h"
#include "launcher_item.h"
#include "picker_dialog_ids.h"
#include "platform_type.h"
#include "screen/system_message.h"
#include "shell.h"
#include "test_hooks/test_seams.h"
#include "translation.h"
#include "url_dialog.h"

namespace {

// State images: 1 shows image 0 (checked), 2 image 1 (unchecked).
constexpr int kCheckedState = 1;
constexpr int kUncheckedState = 2;
// Index 0 of smallImages_, because PrepareList adds the placeholder first; rows show it until
// their icon arrives or when adding an icon fails.
constexpr int kPlaceholderImage = 0;
constexpr int kListMargin = 2;
// The menu entries that TranslateTexts gives translated text.
const UINT kMenuCommands[] = {IDM_PICKER_ADD_FILE, IDM_PICKER_ADD_URL, IDM_PICKER_UNSELECT_ALL};

HICON LoadListIcon(UINT id, int size) {
    return static_cast<HICON>(
        LoadImageW(fw::ResourceInstance(), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0));
}

// The loaded icon is destroyed at scope end; ImageList_AddIcon copies its image, so the list keeps
// it. A missing resource adds nothing, which shifts later indices.
void AddResourceIcon(HIMAGELIST images, UINT id, int size) {
    raii::UniqueIcon icon(LoadListIcon(id, size));
    if (icon) ImageList_AddIcon(images, icon.get());
}

}  // namespace

BEGIN_MESSAGE_MAP(CMovarinLauncherOptionsDlg, CDialog)
    ON_NOTIFY(NM_CLICK, IDC_PICKER_LIST, OnListClick)
    ON_NOTIFY(LVN_KEYDOWN, IDC_PICKER_LIST, OnListKeyDown)
    ON_MESSAGE(WM_SIZE, OnSizeMessage)
    ON_MESSAGE(WM_DESTROY, OnDestroyMessage)
    ON_MESSAGE(kPickerIconLoaded, OnIconLoaded)
    ON_COMMAND(IDM_PICKER_ADD_FILE, OnAddCustomFile)
    ON_COMMAND(IDM_PICKER_ADD_URL, OnAddUrl)
    ON_COMMAND(IDM_PICKER_UNSELECT_ALL, OnUnselectAll)
END_MESSAGE_MAP()

CMovarinLauncherOptionsDlg::CMovarinLauncherOptionsDlg(CWnd* parent)
    : CDialog(IDD_ITEM_PICKER, parent), key_(L"Launcher", L"Movarin") {}

CMovarinLauncherOptionsDlg::~CMovarinLauncherOptionsDlg() {
    // The thread reads candidates of the store: it ends before the store goes.
    iconThread_.Stop();
}

HWND CMovarinLauncherOptionsDlg::List() const { return GetDlgItem(IDC_PICKER_LIST); }

BOOL CMovarinLauncherOptionsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);

    HWND menuBar = InitFullScreenDialog(m_hWnd, IDR_MENUBAR_PICKER, FALSE);
    TranslateTexts(menuBar);

    // The store is made here and owns the candidates; rows keep raw pointers to them, so it must
    // outlive the rows and the icon thread.
    store_ = std::make_unique<ItemStore>(m_hWnd);
    BuildItemCatalog(*store_);
    // A row past the catalog is ignored: initialRow_ 5 with 3 items leaves the store's own current
    // index.
    if (initialRow_ >= 0 && initialRow_ < int(store_->Items().size()))
        store_->SetCurrentIndex(initialRow_);

    PrepareList();
    FillList();
    // Started after FillList, so the thread's single pass sees the filled rows; rows inserted
    // later get their icon in InsertAddedRow.
    iconThread_.Start(m_hWnd, List());
    // Cleared last, so nothing done while building counts as a change.
    modified_ = false;
    return TRUE;
}

void CMovarinLauncherOptionsDlg::TranslateTexts(HWND menuBar) {
    SetMenuBarButtonText(&key_, menuBar, IDCANCEL, IDS_OK);
    SetMenuBarButtonText(&key_, menuBar, IDM_PICKER_MENU, IDS_MENU_KEY);
    if (!menuBar) return;
    HMENU menu = reinterpret_cast<HMENU>(
        ::SendMessageW(menuBar, SHCMBM_GETSUBMENU, 0, IDM_PICKER_MENU));
    if (!menu) return;
    for (UINT command : kMenuCommands)
        SetMenuItemTranslated(&key_, menu, IDR_MENUBAR_PICKER, command);
}

void CMovarinLauncherOptionsDlg::PrepareList() {
    HWND list = List();
    const int size = ListIconSize();
    // Checked then unchecked, matching state values 1 and 2.
    stateImages_.reset(ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 2, 0));
    AddResourceIcon(stateImages_.get(), IDI_PICKER_CHECKED, size);
    AddResourceIcon(stateImages_.get(), IDI_PICKER_UNCHECKED, size);
    smallImages_.reset(ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 16, 16));
    AddResourceIcon(smallImages_.get(), IDI_PICKER_PLACEHOLDER, size);
    ListView_SetImageList(list, stateImages_.get(), LVSIL_STATE);
    ListView_SetImageList(list, smallImages_.get(), LVSIL_SMALL);

    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    int scrollBar = GetSystemMetrics(SM_CXVSCROLL);
    // A width under 2 is treated as missing and replaced by 32.
    if (scrollBar < 2) scrollBar = 32;
    const std::wstring title = LoadTranslatedString(IDS_PICKER_COLUMN, &key_);
    LVCOLUMNW column = {};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    column.fmt = LVCFMT_LEFT;
    // Client width less both margins and the scroll bar: 240 client and a 13-wide bar give 240 - 4
    // - 13 = 223.
    column.cx = client.right - client.left - 2 * kListMargin - scrollBar;
    column.pszText = const_cast<wchar_t*>(title.c_str());
    ListView_InsertColumn(list, 0, &column);
    SetWindowLongW(list, GWL_STYLE, (GetWindowLongW(list, GWL_STYLE) & ~LVS_TYPEMASK) | LVS_REPORT);
}

void CMovarinLauncherOptionsDlg::FillList() {
    int row = 0;
    for (const auto& candidate : store_->Items()) {
        if (!candidate || candidate->Kind() == kKindFolderIconShortcut) continue;
        InsertRow(row++, *candidate, kPlaceholderImage);
    }
}

// Headers get indent 0, members indent 1. Answers the list's index for the row, or -1 when
// insertion fails.
int CMovarinLauncherOptionsDlg::InsertRow(int row, LauncherItem& candidate, int image) {
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_STATE | LVIF_INDENT | LVIF_PARAM;
    item.iItem = row;
    item.pszText = const_cast<wchar_t*>(candidate.Title().c_str());
    item.iImage = image;
    item.state = INDEXTOSTATEIMAGEMASK(candidate.Selected() ? kCheckedState : kUncheckedState);
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.iIndent = IsGroupHeader(candidate.Kind()) ? 0 : 1;
    item.lParam = reinterpret_cast<LPARAM>(&candidate);
    return ListView_InsertItem(List(), &item);
}

// Null for a negative row (such as a selection mark of -1) or a row the list does not have.
LauncherItem* CMovarinLauncherOptionsDlg::Candidate(int row) const {
    LVITEMW item = {};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    if (row < 0 || !ListView_GetItem(List(), &item)) return nullptr;
    return reinterpret_cast<LauncherItem*>(item.lParam);
}

// The first row whose candidate has `kind`, or -1 when none does.
int CMovarinLauncherOptionsDlg::RowOfKind(int kind) const {
    const int count = ListView_GetItemCount(List());
    for (int row = 0; row < count; ++row) {
        const LauncherItem* candidate = Candidate(row);
        if (candidate && candidate->Kind() == kind) return row;
    }
    return -1;
}

void CMovarinLauncherOptionsDlg::ShowCheck(int row, bool checked) {
    ListView_SetItemState(List(), row,
                          INDEXTOSTATEIMAGEMASK(checked ? kCheckedState : kUncheckedState),
                          LVIS_STATEIMAGEMASK);
}

// Flips the candidate's flag and the row's check image together, so the list never shows a state
// the save would not store.
void CMovarinLauncherOptionsDlg::FlipRow(int row) {
    LauncherItem* candidate = Candidate(row);
    if (!candidate) return;
    candidate->SetSelected(!candidate->Selected());
    ShowCheck(row, candidate->Selected());
}

// Marks the dialog modified before branching, so a tap on an add row counts even when its dialog
// adds nothing.
void CMovarinLauncherOptionsDlg::ToggleRow(int row) {
    LauncherItem* candidate = Candidate(row);
    if (!candidate) return;
    modified_ = true;
    if (candidate->Kind() == kKindCustomFilesAdd) return OnAddCustomFile();
    if (candidate->Kind() == kKindWebSitesAdd) return OnAddUrl();
    if (IsGroupHeader(candidate->Kind())) {
        // The group's rows flip one by one. Its "(Click to add)" row is passed over: a header
        // tap should not open a dialog.
        const int count = ListView_GetItemCount(List());
        // Members run until the next header or the end of the list. Each one flips on its own
        // rather than taking the header's new state: header unchecked, A checked, B unchecked
        // become header checked, A unchecked, B checked.
        for (int member = row + 1; member < count; ++member) {
            const LauncherItem* next = Candidate(member);
            if (!next || IsGroupHeader(next->Kind())) break;
            if (next->Kind() == kKindCustomFilesAdd || next->Kind() == kKindWebSitesAdd) continue;
            FlipRow(member);
        }
    }
    FlipRow(row);
}

void CMovarinLauncherOptionsDlg::OnListClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    // The row under the tap; a tap beside the rows toggles nothing.
    const auto* activate = reinterpret_cast<NMITEMACTIVATE*>(header);
    LVHITTESTINFO hit = {};
    hit.pt = activate->ptAction;
    const int row = ListView_HitTest(List(), &hit);
    if (row >= 0 && (hit.flags & LVHT_ONITEM)) ToggleRow(row);
}

void CMovarinLauncherOptionsDlg::OnListKeyDown(NMHDR* header, LRESULT* result) {
    *result = 0;
    // With no selection mark the row is -1, and Candidate's null makes ToggleRow do nothing.
    if (reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey == VK_RETURN)
        ToggleRow(ListView_GetSelectionMark(List()));
}

void CMovarinLauncherOptionsDlg::OnOK() {
    if (GetPlatformType() == kSmartphone)
        ToggleRow(ListView_GetSelectionMark(List()));
    else
        SaveAndClose(IDOK);
}

void CMovarinLauncherOptionsDlg::OnCancel() { SaveAndClose(IDCANCEL); }

void CMovarinLauncherOptionsDlg::SaveAndClose(int result) {
    // Stopped first, so no icon messages arrive while the store saves.
    iconThread_.Stop();
    if (modified_ && store_) {
        const HRESULT saved = store_->SaveItemList(false, &storedChange_);
        // What could not be stored, or stored without raising "cfgid", is told before closing.
        const std::wstring caption = LoadTranslatedString(IDS_LAUNCHER_TITLE, &key_);
        if (FAILED(saved)) {
            const std::wstring text = LoadTranslatedString(IDS_ITEMS_NOT_STORED, &key_) + L"\n" +
                                      SystemMessage(HRESULT_CODE(saved));
            seams::ShowMessageBox(m_hWnd, text.c_str(), caption.c_str(), MB_OK | MB_ICONHAND);
        }
        // Called after a failed save as well, with whatever the store reports.
        TellChangeNotCounted(m_hWnd, caption, &key_, store_->TakeChangeNotCounted());
    }
    EndDialog(result);
}

LRESULT CMovarinLauncherOptionsDlg::OnSizeMessage(WPARAM, LPARAM) {
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    // The list fills the client area less kListMargin on each side.
    if (HWND list = List())
        ::MoveWindow(list, client.left + kListMargin, client.top + kListMargin,
                     client.right - client.left - 2 * kListMargin,
                     client.bottom - client.top - 2 * kListMargin, TRUE);
    return 0;
}

LRESULT CMovarinLauncherOptionsDlg::OnDestroyMessage(WPARAM wParam, LPARAM lParam) {
    // Joined before the window goes, so the thread never sends to a destroyed dialog or list.
    iconThread_.Stop();
    return DefWindowProc(WM_DESTROY, wParam, lParam);
}

int CMovarinLauncherOptionsDlg::AddRowIcon(HICON icon) {
    // The image list copies the icon; the HICON stays the candidate's. A null icon or a failed add
    // falls back to the placeholder.
    const int image = icon ? ImageList_AddIcon(smallImages_.get(), icon) : -1;
    return image >= 0 ? image : kPlaceholderImage;
}

LRESULT CMovarinLauncherOptionsDlg::OnIconLoaded(WPARAM wParam, LPARAM lParam) {
    LVFINDINFOW find = {};
    find.flags = LVFI_PARAM;
    find.lParam = static_cast<LPARAM>(wParam);
    // Finds the row whose lParam equals the candidate pointer in wParam; a row no longer listed is
    // ignored.
    const int row = ListView_FindItem(List(), -1, &find);
    if (row < 0) return 0;
    LVITEMW item = {};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    item.iImage = AddRowIcon(reinterpret_cast<HICON>(lParam));
    ListView_SetItem(List(), &item);
    return 0;
}

void CMovarinLauncherOptionsDlg::InsertAddedRow(LauncherItem& item, int addRowKind,
                                                int headerKind) {
    // The new row goes right below the group's add row, else below its header, else at the end: an
    // add row at 7 puts it at 8.
    int after = RowOfKind(addRowKind);
    if (after < 0) after = RowOfKind(headerKind);
    const int row = after >= 0 ? after + 1 : ListView_GetItemCount(List());
    // Loaded on this thread, since the icon thread has already made its single pass.
    InsertRow(row, item, AddRowIcon(ItemIcon(item, true, false)));
}

void CMovarinLauncherOptionsDlg::OnAddCustomFile() {
    CMovarinBrowseDlg browser(nullptr);
    // A cancelled browse or an empty path returns before anything is marked modified.
    if (browser.DoModal() != IDOK || browser.Result().empty() || !store_) return;
    modified_ = true;
    LauncherItem* item = AddCustomFile(store_.get(), store_->Items(), browser.Result());
    InsertAddedRow(*item, kKindCustomFilesAdd, kKindCustomFilesGroup);
}

void CMovarinLauncherOptionsDlg::OnAddUrl() {
    CMovarinURLDlg dialog(nullptr);
    dialog.DoModal();
    if (dialog.Result().empty() || !store_) return;
    LauncherItem* item = AddWebAddress(store_.get(), store_->Items(), dialog.Result(), true);
    if (!item) return;  // the group has it already
    modified_ = true;
    InsertAddedRow(*item, kKindWebSitesAdd, kKindWebSitesGroup);
}

void CMovarinLauncherOptionsDlg::OnUnselectAll() {
    const std::wstring text = LoadTranslatedString(IDS_PICKER_CLEAR_ALL, &key_);
    const std::wstring caption = LoadTranslatedString(IDS_LAUNCHER_TITLE, &key_);
    const int answer =
        seams::ShowMessageBox(m_hWnd, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONQUESTION);
    // Set before the answer is checked, so answering No still counts as a change.
    modified_ = true;
    if (answer != IDYES) return;
    const int count = ListView_GetItemCount(List());
    // Every row, headers and add rows included, is shown unchecked.
    for (int row = 0; row < count; ++row) {
        if (LauncherItem* candidate = Candidate(row)) candidate->SetSelected(false);
        ShowCheck(row, false);
    }
}

bool OpenItemPicker(ItemStore& store, CWnd* parent, bool* storedChange) {
    // `store` supplies only the initial row; the picker builds and saves its own store.
    auto picker = std::make_unique<CMovarinLauncherOptionsDlg>(parent);
    picker->SetInitialRow(store.CurrentIndex());
    picker->DoModal();
    const bool modified = picker->Modified();
    if (storedChange) *storedChange = picker->StoredChange();
    // The wait cursor covers the teardown, where the destructor joins the icon thread before the
    // picker's store is freed.
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    picker.reset();
    RestoreArrowCursor();
    return modified;
}
