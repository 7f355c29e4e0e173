// The options dialog's list of programs hidden from the panel and running: an owner-data list
// whose row i shows the model's row i, its check box the person's choice for it (checked:
// hidden), and its icon once fetched, a slice at a time after the dialog shows.
#include "task_options_dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <exception>

#include "dialog_controls.h"
#include "exception.h"
#include "platform_type.h"
#include "task_dialog_ids.h"
#include "task_options_model.h"

namespace {

// Paints and keys come between the icons' slices, which timer messages never hold back.
constexpr UINT kFillPeriodMs = 1;
constexpr DWORD kFillSliceMs = 20;

}  // namespace

// The list holds no rows of its own: row i shows the model's row i, asked for when it is drawn
// (OnExcludedDisplayInfo), so a list of thousands is filled by its count. The rows' icons come
// afterwards (FillExcludedSlice).
void TaskOptionsDialog::FillExcludedPrograms() {
    const int rows = model_->RowCount();
    if (rows == 0) {
        ShowControl(IDC_TASK_EXCLUDED, SW_HIDE, m_hWnd);
        ShowControl(IDC_TASK_EXCLUDED_LABEL, SW_HIDE, m_hWnd);
        model_->SetSmallIconsForced(false);
        return;
    }
    const int width = (ScreenDeviceCaps(LOGPIXELSX) + 3) * 16 / 96;
    const int height = (ScreenDeviceCaps(LOGPIXELSY) + 3) * 16 / 96;
    icons_.reset(ImageList_Create(width, height, ILC_COLOR32 | ILC_MASK, 16, 16));
    HWND list = GetDlgItem(IDC_TASK_EXCLUDED);
    ListView_SetImageList(list, icons_.get(), LVSIL_SMALL);
    // The check boxes are the rows' own state, which the list asks for.
    ListView_SetCallbackMask(list, LVIS_STATEIMAGEMASK);
    rows_.assign(rows, RowChoice{});
    images_.assign(rows, I_IMAGENONE);
    iconDue_.assign(rows, true);
    firstDue_ = 0;
    ListView_SetItemCountEx(list, rows, 0);
    FitExcludedList();
    filling_ = true;
    SetTimer(kFillTimer, kFillPeriodMs);
}

// One slice of the icons, those on screen first. They are asked for one at a time: a hidden
// program's row learns its task, title and icon from the services with it.
void TaskOptionsDialog::FillExcludedSlice() {
    HWND list = GetDlgItem(IDC_TASK_EXCLUDED);
    const DWORD start = GetTickCount();
    // The model's rows do not change while the dialog runs; a shorter list is taken as it is.
    const int rows = std::min<int>(model_->RowCount(), static_cast<int>(iconDue_.size()));
    while (GetTickCount() - start < kFillSliceMs) {
        const int row = NextIconRow(list, rows);
        if (row < 0) {
            EndExcludedFill();
            return;
        }
        iconDue_[row] = false;
        const std::wstring title = model_->RowTitle(row);
        // The list keeps a copy; the row keeps and destroys its own icon.
        if (const HICON icon = model_->RowSmallIcon(row))
            images_[row] = ImageList_AddIcon(icons_.get(), icon);
        if (images_[row] != I_IMAGENONE || model_->RowTitle(row) != title)
            ListView_RedrawItems(list, row, row);
    }
}

// The first row on screen still without its icon, else the first of the rest; -1 when none.
int TaskOptionsDialog::NextIconRow(HWND list, int rows) {
    const int top = std::max(0, ListView_GetTopIndex(list));
    const int bottom = std::min(rows, top + ListView_GetCountPerPage(list) + 1);
    for (int row = top; row < bottom; ++row)
        if (iconDue_[row]) return row;
    while (firstDue_ < rows && !iconDue_[firstDue_]) ++firstDue_;
    return firstDue_ < rows ? firstDue_ : -1;
}

bool TaskOptionsDialog::RowHidden(int row) {
    RowChoice& choice = rows_[row];
    if (choice.hidden < 0) choice.hidden = choice.shownHidden = model_->IsTaskShown(row) == 0;
    return choice.hidden != 0;
}

void TaskOptionsDialog::OnExcludedDisplayInfo(NMHDR* header, LRESULT* result) {
    *result = 0;
    LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(header)->item;
    if (!model_ || item.iItem < 0 || item.iItem >= static_cast<int>(rows_.size())) return;
    if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
        const std::wstring title = model_->RowTitle(item.iItem);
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
void TaskOptionsDialog::OnExcludedClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
    LVHITTESTINFO hit = {};
    hit.pt = click->ptAction;
    const int row = ListView_SubItemHitTest(header->hwndFrom, &hit);
    if (row >= 0 && (hit.flags & LVHT_ONITEMSTATEICON)) ToggleRow(row);
}

void TaskOptionsDialog::OnExcludedKeyDown(NMHDR* header, LRESULT* result) {
    *result = 0;
    if (reinterpret_cast<const NMLVKEYDOWN*>(header)->wVKey != VK_SPACE) return;
    const int row = ListView_GetNextItem(header->hwndFrom, -1, LVNI_FOCUSED);
    if (row >= 0) ToggleRow(row);
}

void TaskOptionsDialog::ToggleRow(int row) {
    if (row >= static_cast<int>(rows_.size())) return;
    rows_[row].hidden = !RowHidden(row);
    ListView_RedrawItems(GetDlgItem(IDC_TASK_EXCLUDED), row, row);
}

void TaskOptionsDialog::OnFillTimer() {
    // An icon that cannot be fetched leaves its row, and the rest, listed without one: the
    // person still sees and chooses every program.
    try {
        FillExcludedSlice();
    } catch (const CException&) {
        EndExcludedFill();
    } catch (const std::exception&) {
        EndExcludedFill();
    }
}

void TaskOptionsDialog::EndExcludedFill() {
    if (!filling_) return;
    filling_ = false;
    KillTimer(kFillTimer);
    // The rows' icons are fetched; the panel goes back to the icon size it shows.
    model_->SetSmallIconsForced(false);
}
