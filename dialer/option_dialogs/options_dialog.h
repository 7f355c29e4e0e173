#pragma once
// The dialer's options dialog (`CDialogOptions`): language, number of rows, touch feedback,
// double touch, hint, selection fill, paging arrows, the number lists' font size and colours,
// and one button per row that opens the row settings dialog. Every way of closing it saves
// (a stored value that its list does not offer stays as it is) and raises "cfgid" for the
// panels of other processes.
#include <windows.h>
#include <commctrl.h>

#include <memory>

#include "dialog.h"
#include "list_box_keys.h"
#include "row_buttons.h"

class SpeedDialGrid;

class CDialogOptions : public CDialog {
public:
    // `grid` is not owned; without one the lists stay empty and nothing is saved. `parent`,
    // the dialog it runs over, takes no input meanwhile.
    explicit CDialogOptions(SpeedDialGrid* grid, CWnd* parent = nullptr);
    ~CDialogOptions() override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnTimerMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void FillLists();
    void SetCheckBoxes();
    void Save();
    // "Lines" from its list through the grid, which carries the rows' settings over.
    void StoreLines();
    void Layout();
    void LayoutRowButtons();
    void RunRowSettings(int rowNumber);

    SpeedDialGrid* grid_;
    RowButtonLayout rowButtons_;
    // Each lives as long as the dialog object; it detaches itself when its list goes.
    std::unique_ptr<CListBoxKeys> listKeys_[6];
};
