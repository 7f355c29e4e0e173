#pragma once
// The options dialog's list of programs hidden from the panel and running: an owner-data list
// whose row i shows the model's row i, its check box the person's choice for it (checked:
// hidden), and its icon once fetched, a slice at a time after the dialog shows. The model reads
// a hidden program's row when it is first asked for, and may then take stored values that are
// no hidden program out of the list, or add rows at its end; the list's rows follow.
#include <windows.h>
#include <commctrl.h>

#include <utility>
#include <vector>

#include "owners/raii.h"

class TaskOptionsModel;

class ExcludedProgramList {
public:
    // The timer of the fill (its icons, and the rows not read yet), on the dialog window.
    static constexpr UINT_PTR kFillTimer = 101;
    // Posted to the dialog when the model took rows out of the list or added some at its end:
    // the list's count follows (OnRowsChanged) once the notification that met them returned.
    static constexpr UINT kRowsChanged = WM_APP + 0x209;

    // The list view IDC_TASK_EXCLUDED of `dialog`, over the rows of `model`.
    ExcludedProgramList(HWND dialog, TaskOptionsModel& model);

    // Lists the model's rows (hides the list and its label when there are none) and starts the
    // fill; rows fetch small icons while it runs.
    void Fill();
    // Ends the fill; the rows go back to the icon size the panel shows.
    void EndFill();
    void OnFillTimer();
    void OnRowsChanged();
    void OnDisplayInfo(NMHDR* header, LRESULT* result);
    void OnClick(NMHDR* header, LRESULT* result);
    void OnKeyDown(NMHDR* header, LRESULT* result);

    // The rows whose box the person turned over since it was stored: the row, and whether the
    // program is to be hidden. A row the person changed is read, so none moves while they are
    // stored.
    std::vector<std::pair<int, bool>> Changes() const;
    // A save stored every change: the boxes show what is stored.
    void Stored();

private:
    // A row: whether it is stored hidden, as the model showed it when the list first asked or
    // as a save stored it, and what its check box says now (-1: not asked yet).
    struct RowChoice {
        signed char shownHidden = -1;
        signed char hidden = -1;
    };

    HWND List() const;
    bool RowHidden(int row);
    void ToggleRow(int row);
    // Has the model read row `row` before anything else is asked of it; false when the rows
    // taken out meanwhile left none there.
    bool ReadRow(int row);
    void Hide();
    void FillSlice();
    void FetchRowIcon(int row);
    int DueRowOnScreen(HWND list);
    int NextDueRow();

    HWND dialog_;
    TaskOptionsModel& model_;
    raii::UniqueImageList icons_;
    // The list holds no rows of its own: row i shows the model's row i, its check box from
    // rows_[i], asked for when drawn. These follow the rows the model takes out and adds at
    // once; the list follows them on kRowsChanged.
    std::vector<RowChoice> rows_;
    bool filling_ = false;       // the rows' icons are still being fetched
    std::vector<bool> iconDue_;  // per row: its icon not yet asked for
    std::vector<int> images_;    // per row: its image in icons_, I_IMAGENONE without one
    int firstDue_ = 0;           // no row before this one has its icon due
    int firstUnread_ = 0;        // no row before this one is still to be read by the fill
    // Rows taken out since the list's count last followed: where, and how many, in order.
    std::vector<std::pair<int, int>> takenOut_;
    bool countDue_ = false;  // the list's count is to follow the rows (kRowsChanged posted)
};

// The excluded programs' list of `dialog` keeps its heading and the whole rows that fit above
// the bottom of the dialog, and its column as wide as its client area.
void FitExcludedList(HWND dialog);
