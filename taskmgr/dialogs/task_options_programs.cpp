#include "task_options_programs.h"

#include <commctrl.h>

#include <algorithm>
#include <exception>
#include <string>

#include "dialog_controls.h"
#include "exception.h"
#include "list_view_rows.h"
#include "platform_type.h"
#include "task_dialog_ids.h"
#include "task_options_model.h"

namespace {

// Paints and keys come between the icons' slices, which timer messages never hold back.
constexpr UINT kFillPeriodMs = 1;
constexpr DWORD kFillSliceMs = 20;

}  // namespace

ExcludedProgramList::ExcludedProgramList(HWND dialog, TaskOptionsModel& model)
    : dialog_(dialog), model_(model) {}

HWND ExcludedProgramList::List() const { return GetDlgItem(dialog_, IDC_TASK_EXCLUDED); }

// The list holds no rows of its own: row i shows the model's row i, asked for when it is drawn
// (OnDisplayInfo), so a list of thousands is filled by its count. The rows' icons come
// afterwards (FillSlice).
void ExcludedProgramList::Fill() {
    const int rows = model_.RowCount();
    if (rows == 0) {
        Hide();
        model_.SetSmallIconsForced(false);
        return;
    }
    const int width = (ScreenDeviceCaps(LOGPIXELSX) + 3) * 16 / 96;
    const int height = (ScreenDeviceCaps(LOGPIXELSY) + 3) * 16 / 96;
    icons_.reset(ImageList_Create(width, height, ILC_COLOR32 | ILC_MASK, 16, 16));
    HWND list = List();
    ListView_SetImageList(list, icons_.get(), LVSIL_SMALL);
    // The check boxes are the rows' own state, which the list asks for.
    ListView_SetCallbackMask(list, LVIS_STATEIMAGEMASK);
    rows_.assign(rows, RowChoice{});
    images_.assign(rows, I_IMAGENONE);
    iconDue_.assign(rows, true);
    firstDue_ = 0;
    firstUnread_ = 0;
    takenOut_.clear();
    countDue_ = false;
    ListView_SetItemCountEx(list, rows, 0);
    FitExcludedList(dialog_);
    filling_ = true;
    ::SetTimer(dialog_, kFillTimer, kFillPeriodMs, nullptr);
}

void ExcludedProgramList::Hide() {
    ShowControl(IDC_TASK_EXCLUDED, SW_HIDE, dialog_);
    ShowControl(IDC_TASK_EXCLUDED_LABEL, SW_HIDE, dialog_);
}

// One slice of the fill: the icons of the rows on screen first, then the rows not read yet,
// so that the list soon counts only hidden programs, then the other rows' icons.
void ExcludedProgramList::FillSlice() {
    HWND list = List();
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < kFillSliceMs) {
        int row = DueRowOnScreen(list);
        if (row < 0 && firstUnread_ < static_cast<int>(rows_.size())) {
            // No row before firstUnread_ is still to be read, so none is taken out there.
            const bool read = ReadRow(firstUnread_);
            firstUnread_ = read ? firstUnread_ + 1 : static_cast<int>(rows_.size());
            continue;
        }
        if (row < 0) row = NextDueRow();
        if (row < 0) {
            EndFill();
            return;
        }
        // Reading may take the row out: the row that takes its place may have its icon. A row
        // the model no longer has gets none.
        if (!ReadRow(row)) {
            if (row < static_cast<int>(iconDue_.size())) iconDue_[row] = false;
        } else if (iconDue_[row]) {
            FetchRowIcon(row);
        }
    }
}

// Icons are asked for one at a time: a hidden program's row learns its task, title and icon
// from the services with it.
void ExcludedProgramList::FetchRowIcon(int row) {
    iconDue_[row] = false;
    const std::wstring title = model_.RowTitle(row);
    // The list keeps a copy; the row keeps and destroys its own icon.
    if (const HICON icon = model_.RowSmallIcon(row))
        images_[row] = ImageList_AddIcon(icons_.get(), icon);
    if (images_[row] != I_IMAGENONE || model_.RowTitle(row) != title)
        ListView_RedrawItems(List(), row, row);
}

// The first row on screen still without its icon; -1 when none.
int ExcludedProgramList::DueRowOnScreen(HWND list) {
    const int rows = static_cast<int>(iconDue_.size());
    const int top = std::max(0, ListView_GetTopIndex(list));
    const int bottom = std::min(rows, top + ListView_GetCountPerPage(list) + 1);
    for (int row = top; row < bottom; ++row)
        if (iconDue_[row]) return row;
    return -1;
}

// The first row still without its icon; -1 when none. Rows before firstDue_ are read, so none
// is taken out there.
int ExcludedProgramList::NextDueRow() {
    const int rows = static_cast<int>(iconDue_.size());
    while (firstDue_ < rows && !iconDue_[firstDue_]) ++firstDue_;
    return firstDue_ < rows ? firstDue_ : -1;
}

bool ExcludedProgramList::ReadRow(int row) {
    // The model's rows change only by what it takes out, told here, and what it adds at the
    // end; a shorter list is taken as it is.
    const int rows = std::min<int>(model_.RowCount(), static_cast<int>(rows_.size()));
    if (row < 0 || row >= rows) return false;
    const int taken = std::min(model_.ReadRow(row), static_cast<int>(rows_.size()) - row);
    if (taken > 0) {
        rows_.erase(rows_.begin() + row, rows_.begin() + row + taken);
        images_.erase(images_.begin() + row, images_.begin() + row + taken);
        iconDue_.erase(iconDue_.begin() + row, iconDue_.begin() + row + taken);
        takenOut_.push_back({row, taken});
    }
    const int added = model_.RowCount() - static_cast<int>(rows_.size());
    if (added > 0) {
        rows_.resize(rows_.size() + added);
        images_.resize(rows_.size(), I_IMAGENONE);
        iconDue_.resize(rows_.size(), true);
    }
    // The list may be drawing, which its count must not change under.
    if ((taken > 0 || added > 0) && !countDue_) {
        countDue_ = true;
        ::PostMessageW(dialog_, kRowsChanged, 0, 0);
    }
    return row < static_cast<int>(rows_.size());
}

// The list's count follows the rows taken out and added, and its focused and selected rows keep
// their programs.
void ExcludedProgramList::OnRowsChanged() {
    if (!countDue_) return;
    countDue_ = false;
    HWND list = List();
    auto follow = [this](int item) {
        for (const auto& [at, count] : takenOut_) {
            if (item >= at + count) item -= count;
            else if (item >= at) return -1;
        }
        return item;
    };
    const int focused = ListView_GetNextItem(list, -1, LVNI_FOCUSED);
    const int selected = SelectedListViewRow(list);
    const int newFocused = follow(focused);
    const int newSelected = follow(selected);
    takenOut_.clear();
    ListView_SetItemCountEx(list, static_cast<int>(rows_.size()), LVSICF_NOSCROLL);
    if (rows_.empty()) {
        Hide();
        return;
    }
    if (newSelected != selected) {
        ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
        if (newSelected >= 0) {
            ListView_SetItemState(list, newSelected, LVIS_SELECTED, LVIS_SELECTED);
        }
    }
    if (newFocused != focused && newFocused >= 0) {
        ListView_SetItemState(list, newFocused, LVIS_FOCUSED, LVIS_FOCUSED);
    } else if (newFocused != focused && focused < static_cast<int>(rows_.size())) {
        ListView_SetItemState(list, focused, 0, LVIS_FOCUSED);
    }
    ::InvalidateRect(list, nullptr, TRUE);
}

bool ExcludedProgramList::RowHidden(int row) {
    RowChoice& choice = rows_[row];
    if (choice.hidden < 0) choice.hidden = choice.shownHidden = model_.IsTaskShown(row) == 0;
    return choice.hidden != 0;
}

void ExcludedProgramList::OnDisplayInfo(NMHDR* header, LRESULT* result) {
    *result = 0;
    LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(header)->item;
    if (!ReadRow(item.iItem)) {
        // Taken out: the list shows nothing there until its count follows.
        if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) item.pszText[0] = 0;
        return;
    }
    if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
        const std::wstring title = model_.RowTitle(item.iItem);
        lstrcpynW(item.pszText, title.c_str(), item.cchTextMax);
    }
    if (item.mask & LVIF_IMAGE) item.iImage = images_[item.iItem];
    if ((item.mask & LVIF_STATE) && (item.stateMask & LVIS_STATEIMAGEMASK)) {
        // Checked: hidden from the panel.
        item.state = (item.state & ~LVIS_STATEIMAGEMASK) |
                     INDEXTOSTATEIMAGEMASK(RowHidden(item.iItem) ? 2 : 1);
    }
}

// The list keeps no check boxes of its own: a tap on a row's box or the space key on the
// focused row turns the row's choice over.
void ExcludedProgramList::OnClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
    LVHITTESTINFO hit = {};
    hit.pt = click->ptAction;
    const int row = ListView_SubItemHitTest(header->hwndFrom, &hit);
    if (row >= 0 && (hit.flags & LVHT_ONITEMSTATEICON)) ToggleRow(row);
}

void ExcludedProgramList::OnKeyDown(NMHDR* header, LRESULT* result) {
    *result = 0;
    if (reinterpret_cast<const NMLVKEYDOWN*>(header)->wVKey != VK_SPACE) return;
    const int row = ListView_GetNextItem(header->hwndFrom, -1, LVNI_FOCUSED);
    if (row >= 0) ToggleRow(row);
}

void ExcludedProgramList::ToggleRow(int row) {
    if (!ReadRow(row)) return;
    rows_[row].hidden = !RowHidden(row);
    ListView_RedrawItems(List(), row, row);
}

void ExcludedProgramList::OnFillTimer() {
    if (!filling_) return;
    // An icon that cannot be fetched leaves its row, and the rest, listed without one: the
    // person still sees and chooses every program.
    try {
        FillSlice();
    } catch (const CException&) {
        EndFill();
    } catch (const std::exception&) {
        EndFill();
    }
}

void ExcludedProgramList::EndFill() {
    if (!filling_) return;
    filling_ = false;
    ::KillTimer(dialog_, kFillTimer);
    // The rows' icons are fetched; the panel goes back to the icon size it shows.
    model_.SetSmallIconsForced(false);
}

std::vector<std::pair<int, bool>> ExcludedProgramList::Changes() const {
    std::vector<std::pair<int, bool>> changes;
    for (size_t row = 0; row < rows_.size(); ++row)
        if (rows_[row].hidden >= 0 && rows_[row].hidden != rows_[row].shownHidden)
            changes.emplace_back(static_cast<int>(row), rows_[row].hidden != 0);
    return changes;
}

void ExcludedProgramList::Stored() {
    for (RowChoice& choice : rows_) choice.shownHidden = choice.hidden;
}

// Its rows' height is known once it holds one. No horizontal scroll bar covers a row.
void FitExcludedList(HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_TASK_EXCLUDED);
    if (!list) return;
    auto fitColumn = [list] {
        RECT inside = {};
        ::GetClientRect(list, &inside);
        ListView_SetColumnWidth(list, 0, inside.right);
    };
    fitColumn();
    RECT row = {}, window = {}, client = {}, heading = {}, area = {};
    if (ListView_GetItemCount(list) == 0 || !ListView_GetItemRect(list, 0, &row, LVIR_BOUNDS) ||
        row.bottom <= row.top)
        return;
    ::GetWindowRect(list, &window);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&window), 2);
    ::GetClientRect(list, &client);
    ::GetWindowRect(ListView_GetHeader(list), &heading);
    ::GetClientRect(dialog, &area);
    const int frame = (window.bottom - window.top) - client.bottom;
    const int top = frame + (heading.bottom - heading.top);
    const int rowHeight = row.bottom - row.top;
    const int rows = std::max<int>(1, (area.bottom - window.top - top) / rowHeight);
    MoveControl(IDC_TASK_EXCLUDED, window.left, window.top, window.right,
                window.top + top + rows * rowHeight, dialog);
    // A vertical scroll bar may have come or gone with the new height.
    fitColumn();
}
