#include "details_dialog.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <string>
#include <vector>

#include "details_dialog_ids.h"
#include "dialog_ids.h"
#include "dialog_frame.h"
#include "dialog_guard.h"
#include "edit_item_dialog.h"
#include "exception.h"
#include "icon_row_settings.h"
#include "item_store.h"
#include "launcher_item.h"
#include "launcher_view.h"
#include "list_view_rows.h"
#include "options_dialog.h"
#include "platform_type.h"
#include "program_start.h"
#include "row_settings_dialog.h"
#include "change_counter.h"
#include "change_not_counted.h"
#include "screen/system_message.h"
#include "shell.h"
#include "stored_rows.h"
#include "test_hooks/test_seams.h"
#include "translation.h"
#include "view_commands.h"
#include "view_item_drawing.h"

namespace {

constexpr UINT_PTR kEmptyListTimer = 100;
constexpr UINT kEmptyListDelayMs = 100;
constexpr UINT_PTR kGuardTimer = 101;
// Posted when a paint found the list moved under its rows.
constexpr UINT kFollowStoreMessage = WM_APP + 1;
// Inset of a row's icon inside its square.
constexpr int kRowIconInset = 1;
constexpr int kColumnInset = 10;

constexpr int kButtons[] = {IDC_DETAILS_ADD,  IDC_DETAILS_DELETE, IDC_DETAILS_UP,
                            IDC_DETAILS_DOWN, IDC_DETAILS_EDIT,   IDC_DETAILS_OPTIONS};
constexpr UINT kButtonIcons[] = {IDI_DETAILS_ADD,  IDI_DETAILS_DELETE, IDI_DETAILS_UP,
                                 IDI_DETAILS_DOWN, IDI_DETAILS_EDIT,   IDI_DETAILS_OPTIONS};
constexpr UINT kTranslatedMenuCommands[] = {
    IDM_DETAILS_ABOUT, IDM_DETAILS_ADD,     IDM_DETAILS_DELETE, IDM_DETAILS_UP,
    IDM_DETAILS_DOWN,  IDM_DETAILS_OPTIONS, IDM_DETAILS_EDIT,   IDM_DETAILS_EXPORT_IMPORT,
};

bool OnSmartphone() { return GetPlatformType() == kSmartphone; }

// The selected and the focused row lose their state; the others have none to lose.
void UnselectListRow(HWND list) {
    const int focused = int(ListView_GetNextItem(list, -1, LVNI_FOCUSED));
    for (const int row : {SelectedListViewRow(list), focused})
        if (row >= 0) ListView_SetItemState(list, row, 0, LVIS_SELECTED | LVIS_FOCUSED);
}

}  // namespace

BEGIN_MESSAGE_MAP(CMovarinLauncherPropertiesDlg, CDialog)
    ON_MESSAGE(WM_SIZE, OnSizeMessage)
    ON_MESSAGE(WM_DRAWITEM, OnDrawItemMessage)
    ON_MESSAGE(WM_TIMER, OnTimerMessage)
    ON_MESSAGE(WM_DESTROY, OnDestroyMessage)
    ON_MESSAGE(kFollowStoreMessage, OnFollowStoreMessage)
    ON_NOTIFY(NM_CUSTOMDRAW, IDC_DETAILS_LIST, OnListCustomDraw)
    ON_NOTIFY(LVN_GETDISPINFOW, IDC_DETAILS_LIST, OnListDisplayInfo)
    ON_COMMAND(IDM_DETAILS_ADD, OnAdd)
    ON_COMMAND(IDC_DETAILS_ADD, OnAdd)
    ON_COMMAND(IDM_DETAILS_DELETE, OnDelete)
    ON_COMMAND(IDC_DETAILS_DELETE, OnDelete)
    ON_COMMAND(IDM_DETAILS_UP, OnMoveUp)
    ON_COMMAND(IDC_DETAILS_UP, OnMoveUp)
    ON_COMMAND(IDM_DETAILS_DOWN, OnMoveDown)
    ON_COMMAND(IDC_DETAILS_DOWN, OnMoveDown)
    ON_COMMAND(IDM_DETAILS_EDIT, OnEdit)
    ON_COMMAND(IDC_DETAILS_EDIT, OnEdit)
    ON_COMMAND(IDM_DETAILS_OPTIONS, OnOptions)
    ON_COMMAND(IDC_DETAILS_OPTIONS, OnOptions)
    ON_COMMAND(IDM_DETAILS_EXPORT_IMPORT, OnExportImport)
    ON_COMMAND(IDM_DETAILS_DESKTOP, OnDesktop)
    ON_COMMAND(IDM_DETAILS_ABOUT, OnAbout)
END_MESSAGE_MAP()

CMovarinLauncherPropertiesDlg::CMovarinLauncherPropertiesDlg(LauncherView* view)
    : CDialog(IDD_LAUNCHER_DETAILS, nullptr),
      view_(view),
      guardKey_(L"Launcher", L"Movarin"),
      repeat_({IDC_DETAILS_DELETE, IDC_DETAILS_UP, IDC_DETAILS_DOWN}) {}

CMovarinLauncherPropertiesDlg::~CMovarinLauncherPropertiesDlg() = default;

BOOL CMovarinLauncherPropertiesDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    StampDialogGuard(guardKey_, GuardedDialog::LauncherDetails, m_hWnd);

    // Smartphone has no stylus: the list's edges lead to the buttons instead.
    CItemListWnd::KeyHandler keys;
    if (OnSmartphone()) keys = [this](UINT key) { return OnListKey(key); };
    listWnd_ = std::make_unique<CItemListWnd>(painter_, std::move(keys));
    if (HWND list = List()) listWnd_->SubclassWindow(list);

    HWND menuBar = InitFullScreenDialog(m_hWnd, IDR_MENUBAR_DETAILS, FALSE);
    TranslateTexts(menuBar);

    if (HWND list = List())
        SetUpListColumn(m_hWnd, list, LoadTranslatedString(IDS_DETAILS_COLUMN, &guardKey_),
                        kColumnInset);

    if (view_) {
        const std::wstring product =
            view_->Store()->ProductKey().GetString(L"ProductName", L"");
        HMENU menu = menuBar ? reinterpret_cast<HMENU>(::SendMessageW(
                                   menuBar, SHCMBM_GETSUBMENU, 0, IDM_DETAILS_MENU))
                             : nullptr;
        if (menu && product.empty())
            DeleteMenu(menu, IDM_DETAILS_DESKTOP, MF_BYCOMMAND);
        else if (menu)
            ModifyMenuW(menu, IDM_DETAILS_DESKTOP, MF_BYCOMMAND | MF_STRING, IDM_DETAILS_DESKTOP,
                        product.c_str());
        // The panel's view holds the stored list as it read it: it is read again only when a
        // save moved it since (or it was never read), so the list is read once, not twice.
        // While the dialog is open, a list read is read item by item as rows are shown.
        view_->SetReadOnDemand(true);
        if (view_->Store()->StoredListMoved()) view_->Rebuild();
        FillList();
        RememberShownStore();
    }

    SetTimer(kEmptyListTimer, kEmptyListDelayMs);
    SetTimer(kGuardTimer, kGuardPeriodMs);
    repeat_.Start(m_hWnd);
    return TRUE;
}

void CMovarinLauncherPropertiesDlg::TranslateTexts(HWND menuBar) {
    SetMenuBarButtonText(&guardKey_, menuBar, IDCANCEL, IDS_OK);
    SetMenuBarButtonText(&guardKey_, menuBar, IDM_DETAILS_MENU, IDS_DETAILS_MENU_KEY);
    if (!menuBar) return;
    HMENU menu =
        reinterpret_cast<HMENU>(::SendMessageW(menuBar, SHCMBM_GETSUBMENU, 0, IDM_DETAILS_MENU));
    if (!menu) return;
    for (UINT command : kTranslatedMenuCommands)
        SetMenuItemTranslated(&guardKey_, menu, IDR_MENUBAR_DETAILS, command);
}

void CMovarinLauncherPropertiesDlg::FillList() {
    HWND list = List();
    if (!view_ || !list) return;
    ViewCommands(*view_).InsertRowBreaks();
    const int count = view_->ItemCount();
    int chosen = view_->Selection();
    if (chosen > count - 1) chosen = count - 1;
    if (chosen < 0) chosen = 0;
    // The list keeps no rows of its own: row i shows the view's entry i, asked for when it is
    // drawn, so a list of thousands is filled by its count. Only the chosen row's state is
    // changed: a change of every row's state walks them all.
    UnselectListRow(list);
    ListView_SetItemCountEx(list, count, 0);
    if (count > 0) {
        ListView_SetItemState(list, chosen, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(list, chosen, FALSE);
    }
    ::InvalidateRect(list, nullptr, TRUE);
    ::UpdateWindow(list);
}

void CMovarinLauncherPropertiesDlg::OnListDisplayInfo(NMHDR* header, LRESULT* result) {
    *result = 0;
    auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
    if (!(info->item.mask & LVIF_TEXT) || !info->item.pszText || info->item.cchTextMax <= 0)
        return;
    // Outside a paint the list can be read again at once; inside one a moved list names
    // nothing until the posted follow has read it.
    if (view_ && !painting_ && (rowsStale_ || StoreMovedSinceShown())) {
        rowsStale_ = false;
        FollowStore();
    }
    ViewEntry* entry = view_ && !rowsStale_ ? view_->ItemAt(info->item.iItem) : nullptr;
    const std::wstring title = entry && entry->item ? entry->item->Title() : std::wstring();
    lstrcpynW(info->item.pszText, title.c_str(), info->item.cchTextMax);
}

namespace {

// Break markers before entry `index` of the view: the row a marker ends.
int MarkersBefore(LauncherView& view, int index) {
    int markers = 0;
    for (int i = 0; i < index; ++i)
        if (ViewEntry* before = view.ItemAt(i); before && before->isBreak) ++markers;
    return markers;
}

// What a list entry stands for, to find it again in a list read afresh: an item by what it
// launches and shows, a break marker by its place among the markers.
struct EntryIdentity {
    bool isBreak = false;
    int breakOrdinal = 0;
    int kind = 0;
    std::wstring file, params, title;
};

EntryIdentity IdentityOf(LauncherView& view, int index) {
    EntryIdentity id;
    ViewEntry* entry = view.ItemAt(index);
    if (!entry) return id;
    if (entry->isBreak) {
        id.isBreak = true;
        id.breakOrdinal = MarkersBefore(view, index);
    } else if (entry->item) {
        id.kind = entry->item->Kind();
        id.file = entry->item->File();
        id.params = entry->item->Params();
        id.title = entry->item->Title();
    }
    return id;
}

// The entry of `view` that `id` names; -1 when none does.
int FindEntry(LauncherView& view, const EntryIdentity& id) {
    int breaks = 0;
    for (int i = 0; i < view.ItemCount(); ++i) {
        ViewEntry* entry = view.ItemAt(i);
        if (!entry) continue;
        if (entry->isBreak) {
            if (id.isBreak && breaks == id.breakOrdinal) return i;
            ++breaks;
            continue;
        }
        const LauncherItem* item = entry->item;
        if (!id.isBreak && item && item->Kind() == id.kind && item->File() == id.file &&
            item->Params() == id.params && item->Title() == id.title)
            return i;
    }
    return -1;
}

// Whether the list shows the stored rows: as many items, in rows of the stored counts.
bool ShowsStoredRows(LauncherView& view, const StoredRows& rows, int storedCount) {
    if (storedCount != int(view.Store()->Items().size())) return false;
    std::vector<int> shown(1, 0);
    for (int i = 0; i < view.ItemCount(); ++i) {
        ViewEntry* entry = view.ItemAt(i);
        if (entry && entry->isBreak) shown.push_back(0);
        else ++shown.back();
    }
    return shown == rows.Counts();
}

}  // namespace

bool CMovarinLauncherPropertiesDlg::ShowsStore() {
    ItemStore* store = view_->Store();
    // A writer that leaves "cfgid" alone (a registry editor) is a writer too: a stored count or
    // rows other than those shown also mean the list is read again. Both are a few values.
    if (store->StoredListMoved()) return false;
    const int stored = store->StoredCount();
    return ShowsStoredRows(*view_, StoredRows(store->Settings(), stored), stored);
}

void CMovarinLauncherPropertiesDlg::RememberShownStore() {
    shownCounter_ = ReadChangeCounter(view_->Store()->Settings());
    shownCount_ = view_->Store()->StoredCount();
}

bool CMovarinLauncherPropertiesDlg::StoreMovedSinceShown() {
    return ReadChangeCounter(view_->Store()->Settings()) != shownCounter_ ||
           view_->Store()->StoredCount() != shownCount_;
}

LRESULT CMovarinLauncherPropertiesDlg::OnFollowStoreMessage(WPARAM, LPARAM) {
    if (!rowsStale_) return 0;  // a command or a row's name read the list meanwhile
    rowsStale_ = false;
    FollowStore();
    // Whatever the follow found, the rows are painted again from the list as it is now.
    if (HWND list = List()) ::InvalidateRect(list, nullptr, TRUE);
    return 0;
}

CMovarinLauncherPropertiesDlg::Followed CMovarinLauncherPropertiesDlg::FollowStore() {
    if (!view_) return Followed::kInStep;
    // Whatever it finds, the rows show the list as it is when it is done.
    rowsStale_ = false;
    RememberShownStore();
    if (ShowsStore()) return Followed::kInStep;
    // Another program saved: show what it stored, with the user's row still chosen.
    HWND list = List();
    const int row = SelectedListRow(list);
    const int entry = row >= 0 ? row : view_->Selection();
    const EntryIdentity chosen = IdentityOf(*view_, entry);
    view_->Rebuild();
    ViewCommands(*view_).InsertRowBreaks();
    const int found = FindEntry(*view_, chosen);
    view_->SetSelection(found >= 0 ? found : std::min(entry, view_->ItemCount() - 1));
    FillList();
    RememberShownStore();
    if (found >= 0 || row < 0) return Followed::kReadAgain;
    // The row that showed it shows a neighbour now: none is chosen, so that no command acts on
    // an entry the user did not choose.
    UnselectListRow(list);
    return Followed::kChosenGone;
}

bool CMovarinLauncherPropertiesDlg::ChosenEntryStillStored() {
    if (FollowStore() != Followed::kChosenGone) return true;
    const std::wstring text = LoadTranslatedString(IDS_DETAILS_CHOSEN_GONE, &guardKey_);
    const std::wstring caption = LoadTranslatedString(IDS_LAUNCHER_TITLE, &guardKey_);
    seams::ShowMessageBox(m_hWnd, text.c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void CMovarinLauncherPropertiesDlg::TellNotStored(HRESULT failure) {
    const DWORD code = HRESULT_FACILITY(failure) == FACILITY_WIN32 ? HRESULT_CODE(failure)
                                                                   : DWORD(failure);
    std::wstring text = LoadTranslatedString(IDS_DETAILS_NOT_STORED, &guardKey_);
    const std::wstring reason = SystemMessage(code);
    if (!reason.empty()) text += L"\n" + reason;
    const std::wstring caption = LoadTranslatedString(IDS_LAUNCHER_TITLE, &guardKey_);
    seams::ShowMessageBox(m_hWnd, text.c_str(), caption.c_str(), MB_OK | MB_ICONHAND);
}

void CMovarinLauncherPropertiesDlg::TellIfNotCounted() {
    const LONG failure = view_->Store()->TakeChangeNotCounted();
    if (failure == ERROR_SUCCESS) return;
    TellChangeNotCounted(m_hWnd, LoadTranslatedString(IDS_LAUNCHER_TITLE, &guardKey_), &guardKey_,
                         failure);
}

void CMovarinLauncherPropertiesDlg::StoreRows(StoredRows& rows) {
    bool wrote = false;
    // A row value that could not be written is dropped on purpose: the item step is stored,
    // and the list is read again (FollowStore) so that it shows the rows as they are stored.
    if (FAILED(rows.Store(&wrote))) view_->Store()->ForgetStoredList();
    // Running panels show the new rows once "cfgid" moves; a raise that fails is told by the
    // command (TellIfNotCounted).
    if (wrote) view_->Store()->RaiseChangeCounter();
}

int CMovarinLauncherPropertiesDlg::TakeSelectedEntry(int* row) {
    HWND list = List();
    const int selected = SelectedListRow(list);
    if (row) *row = selected;
    // Row i shows entry i.
    if (view_) view_->SetSelection(selected);
    return selected;
}

void CMovarinLauncherPropertiesDlg::OnAdd() {
    if (!view_ || !List()) return;
    // New items go in behind the chosen one: without it there is no place to put them.
    if (!ChosenEntryStillStored()) return;
    TakeSelectedEntry(nullptr);
    if (ViewCommands(*view_).AddItems(this)) FillList();
}

void CMovarinLauncherPropertiesDlg::OnDelete() {
    if (!view_ || !List()) return;
    if (!ChosenEntryStillStored()) return;
    int row = -1;
    const int entry = TakeSelectedEntry(&row);
    ViewEntry* chosen = view_->ItemAt(entry);
    if (row < 0 || !chosen) return;
    const bool marker = chosen->isBreak != 0;
    const int markerRow = MarkersBefore(*view_, entry);
    // The rows as stored now, whoever stored them: the delete changes only what it must.
    ItemStore* store = view_->Store();
    StoredRows rows(store->Settings(), store->StoredCount());
    const bool shownAsStored = ShowsStoredRows(*view_, rows, store->StoredCount());
    int slot = -1;
    HRESULT saved = S_OK;
    const int deleted = ViewCommands(*view_).DeleteSelected(&slot, &saved);
    // A failed save leaves the store's list out of step: the list shows what is stored (an
    // item kept twice rather than one lost), and the user is told.
    if (!deleted || FAILED(saved)) {
        FollowStore();
        if (FAILED(saved)) TellNotStored(saved);
        TellIfNotCounted();
        return;
    }
    if (marker)
        rows.JoinAt(markerRow);
    else if (slot >= 0)
        rows.RemoveItem(slot);
    StoreRows(rows);
    if (!shownAsStored) store->ForgetStoredList();
    // The rows below move up by one as the entries did; the row now in the deleted one's
    // place is chosen.
    HWND list = List();
    const int count = view_->ItemCount();
    UnselectListRow(list);
    ListView_SetItemCountEx(list, count, LVSICF_NOSCROLL);
    if (row < count) SelectListRow(list, row);
    ::InvalidateRect(list, nullptr, TRUE);
    FollowStore();
    TellIfNotCounted();
}

void CMovarinLauncherPropertiesDlg::Move(bool up) {
    if (!view_ || !List()) return;
    if (!ChosenEntryStillStored()) return;
    int row = -1;
    const int entry = TakeSelectedEntry(&row);
    if (row < 0) return;
    const int neighbour = up ? entry - 1 : entry + 1;
    ViewEntry* a = view_->ItemAt(entry);
    ViewEntry* b = view_->ItemAt(neighbour);
    // An item moved over a marker changes rows only: the rows are stored here.
    const bool overMarker = (a && a->isBreak) || (b && b->isBreak);
    const int markerRow = MarkersBefore(*view_, b && b->isBreak ? neighbour : entry);
    // The item that crosses the marker goes down when it moves down itself, or when the
    // marker moves up over it.
    const bool itemGoesDown = b && b->isBreak ? !up : up;
    ItemStore* store = view_->Store();
    StoredRows rows(store->Settings(), store->StoredCount());
    const bool shownAsStored = ShowsStoredRows(*view_, rows, store->StoredCount());
    ViewCommands commands(*view_);
    HRESULT saved = S_OK;
    const int moved = up ? commands.MoveUp(&saved) : commands.MoveDown(&saved);
    // A failed save leaves the store's list out of step: the list shows what is stored, and
    // the user is told.
    if (!moved || FAILED(saved)) {
        FollowStore();
        if (FAILED(saved)) TellNotStored(saved);
        TellIfNotCounted();
        return;
    }
    if (overMarker) {
        rows.CrossBreak(markerRow, itemGoesDown);
        StoreRows(rows);
    }
    if (!shownAsStored) store->ForgetStoredList();
    HWND list = List();
    // Rows are drawn from the entry at their position, so the swapped entries show at once.
    ListView_SetItemState(list, row, 0, LVIS_SELECTED);
    SelectListRow(list, up ? row - 1 : row + 1);
    ::InvalidateRect(list, nullptr, TRUE);
    FollowStore();
    TellIfNotCounted();
}

void CMovarinLauncherPropertiesDlg::OnMoveUp() { Move(true); }
void CMovarinLauncherPropertiesDlg::OnMoveDown() { Move(false); }

void CMovarinLauncherPropertiesDlg::OnEdit() {
    if (!view_ || !List()) return;
    if (!ChosenEntryStillStored()) return;
    const int entryIndex = TakeSelectedEntry(nullptr);
    ViewEntry* entry = view_->ItemAt(entryIndex);
    if (!entry) return;
    if (entry->isBreak) {
        // A marker ends the row above it: count the markers before it.
        IconRowSettings row(&view_->Store()->Settings(), MarkersBefore(*view_, entryIndex));
        CDialogOptionsRows dialog(this, &row);
        dialog.DoModal();
    } else {
        CMovarinLauncherDlg dialog(this, view_->Store(), entry->index);
        dialog.DoModal();
    }
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CMovarinLauncherPropertiesDlg::OnOptions() {
    if (!view_ || !List()) return;
    FollowStore();
    ItemStore* store = view_->Store();
    const DWORD linesBefore = store->Settings().GetDWORD(L"Lines", 1);
    CMovarinLauncherProperties2Dlg options(store, this);
    if (options.DoModal() != IDOK) return;
    // The options raised "cfgid" themselves when they stored anything; a new row count only
    // needs the list's markers placed again.
    if (store->Settings().GetDWORD(L"Lines", 1) == linesBefore) return;
    FillList();
}

void CMovarinLauncherPropertiesDlg::OnExportImport() {
    if (!view_) return;
    const std::wstring text = LoadTranslatedString(IDS_EXPORT_OR_IMPORT, &guardKey_);
    const std::wstring caption = LoadTranslatedString(IDS_LAUNCHER_TITLE, &guardKey_);
    const int answer = seams::ShowMessageBox(nullptr, text.c_str(), caption.c_str(),
                                             MB_YESNOCANCEL | MB_ICONQUESTION);
    ViewCommands commands(*view_);
    if (answer == IDYES) {
        commands.RunExport(m_hWnd);
    } else if (answer == IDNO) {
        if (commands.RunImport(m_hWnd)) FillList();
    }
}

void CMovarinLauncherPropertiesDlg::StartTilerun(const wchar_t* argument) {
    if (!view_) return;
    StartedProgram started;
    RunInstalledProgramOrReport(view_->Store()->ProductKey(), L"tilerun.exe", argument, &started);
}

void CMovarinLauncherPropertiesDlg::OnDesktop() { StartTilerun(L"global"); }
void CMovarinLauncherPropertiesDlg::OnAbout() { StartTilerun(L"about"); }

void CMovarinLauncherPropertiesDlg::SaveLayout() {
    // Every command stored its own change, rows included, when it ran: closing has nothing to
    // write, and what another program stored since the last step stays as it stored it.
}

void CMovarinLauncherPropertiesDlg::OnOK() {
    if (GetPlatformType() & kPocketPC) {
        SaveLayout();
        EndDialog(IDOK);
        return;
    }
    HWND focus = ::GetFocus();
    for (int id : kButtons)
        if (focus && focus == GetDlgItem(id)) RunButtonCommand(id);
}

void CMovarinLauncherPropertiesDlg::OnCancel() {
    SaveLayout();
    EndDialog(IDCANCEL);
}

void CMovarinLauncherPropertiesDlg::RunButtonCommand(int buttonId) {
    switch (buttonId) {
    case IDC_DETAILS_ADD: OnAdd(); break;
    case IDC_DETAILS_DELETE: OnDelete(); break;
    case IDC_DETAILS_UP: OnMoveUp(); break;
    case IDC_DETAILS_DOWN: OnMoveDown(); break;
    case IDC_DETAILS_EDIT: OnEdit(); break;
    case IDC_DETAILS_OPTIONS: OnOptions(); break;
    default: break;
    }
}

bool CMovarinLauncherPropertiesDlg::OnListKey(UINT key) {
    // The action key on a row: the item's editor, or on a marker the row's settings.
    if (key == VK_RETURN) {
        OnEdit();
        return true;
    }
    HWND list = List();
    const int selected = SelectedListRow(list);
    const int last = ListView_GetItemCount(list) - 1;
    int target = 0;
    if (key == VK_LEFT) target = IDC_DETAILS_ADD;
    else if (key == VK_RIGHT) target = IDC_DETAILS_DOWN;
    else if (key == VK_UP && selected <= 0) target = IDC_DETAILS_DOWN;
    else if (key == VK_DOWN && (selected < 0 || selected == last)) target = IDC_DETAILS_ADD;
    if (!target) return false;
    ::SetFocus(GetDlgItem(target));
    return true;
}

LRESULT CMovarinLauncherPropertiesDlg::OnSizeMessage(WPARAM wParam, LPARAM lParam) {
    DefWindowProc(WM_SIZE, wParam, lParam);
    LayoutListAndButtons(m_hWnd, IDC_DETAILS_LIST, kButtons, int(std::size(kButtons)),
                         kColumnInset);
    return 0;
}

void CMovarinLauncherPropertiesDlg::PaintRow(HDC dc, const RECT& rect, LPARAM entryIndex,
                                             bool selected) {
    painter_.PaintBackground(dc, rect, selected);
    ViewEntry* entry = view_ && !rowsStale_ ? view_->ItemAt(int(entryIndex)) : nullptr;
    if (!entry) return;
    if (entry->isBreak) {
        painter_.PaintBreakBar(dc, rect, selected);
        return;
    }
    if (!entry->item) return;
    // The list shows what each item is, not its live state: the default picture, no overlay.
    DrawViewItem(*entry, dc, RowIconSquare(rect), kRowIconInset, *view_, true, true);
    painter_.PaintTitle(dc, rect, entry->item->Title().c_str(), selected);
}

void CMovarinLauncherPropertiesDlg::PaintRowGuarded(HDC dc, const RECT& rect, LPARAM entry,
                                                    bool selected) {
    // A row that fails to paint is dropped on purpose: the paint of the other rows goes on and
    // the dialog stays open; the row is painted again with the next paint.
    try {
        PaintRow(dc, rect, entry, selected);
    } catch (const CException&) {
        // A framework failure (a picture that could not be read) leaves the row's background.
    } catch (const std::exception&) {
        // Out of memory for a picture or a title: the same.
    }
}

void CMovarinLauncherPropertiesDlg::OnListCustomDraw(NMHDR* header, LRESULT* result) {
    const DWORD stage = reinterpret_cast<NMLVCUSTOMDRAW*>(header)->nmcd.dwDrawStage;
    if (stage == CDDS_POSTPAINT) {
        painting_ = false;
        *result = CDRF_DODEFAULT;
        return;
    }
    if (stage == CDDS_PREPAINT) {
        painting_ = true;
        // Rows are read as they are painted, from the slots where the list found them: a list
        // moved since is read again first. Not inside the paint: the follow is posted.
        if (view_ && !rowsStale_ && StoreMovedSinceShown()) {
            rowsStale_ = true;
            PostMessage(kFollowStoreMessage, 0, 0);
        }
    }
    *result = CustomDrawListRows(header, [this](HDC dc, const RECT& rect, int row, LPARAM,
                                                bool selected) {
        PaintRowGuarded(dc, rect, LPARAM(row), selected);
    });
    if (stage == CDDS_PREPAINT) *result |= CDRF_NOTIFYPOSTPAINT;
}

LRESULT CMovarinLauncherPropertiesDlg::OnDrawItemMessage(WPARAM wParam, LPARAM lParam) {
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    // An owner-drawn list may ask for its rows here rather than through custom draw.
    if (draw && draw->CtlID == IDC_DETAILS_LIST && draw->itemID != UINT(-1)) {
        PaintRowGuarded(draw->hDC, draw->rcItem, LPARAM(draw->itemID),
                        (draw->itemState & ODS_SELECTED) != 0);
        return TRUE;
    }
    for (size_t k = 0; draw && k < std::size(kButtons); ++k)
        if (int(draw->CtlID) == kButtons[k]) {
            DrawIconButton(*draw, kButtonIcons[k]);
            return TRUE;
        }
    return DefWindowProc(WM_DRAWITEM, wParam, lParam);
}

LRESULT CMovarinLauncherPropertiesDlg::OnTimerMessage(WPARAM wParam, LPARAM lParam) {
    switch (wParam) {
    case kEmptyListTimer:
        KillTimer(kEmptyListTimer);
        // An empty launcher starts with the item picker.
        if (view_ && view_->IsEmpty()) OnAdd();
        return 0;
    case kGuardTimer:
        StampDialogGuard(guardKey_, GuardedDialog::LauncherDetails, m_hWnd);
        return 0;
    case HeldButtonRepeat::kTimerId:
        repeat_.OnTimer(m_hWnd, [this](int id) { RunButtonCommand(id); });
        return 0;
    default:
        return DefWindowProc(WM_TIMER, wParam, lParam);
    }
}

LRESULT CMovarinLauncherPropertiesDlg::OnDestroyMessage(WPARAM wParam, LPARAM lParam) {
    ClearDialogGuard(guardKey_, GuardedDialog::LauncherDetails);
    if (view_) view_->SetReadOnDemand(false);
    return DefWindowProc(WM_DESTROY, wParam, lParam);
}
