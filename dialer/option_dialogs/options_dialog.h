#pragma once
// The dialer's options dialog (`CDialogOptions`): language, number of rows, touch feedback,
// double touch, hint, selection fill, paging arrows, the number lists' font size and colours,
// and one button per row that opens the row settings dialog. Every way of closing it stores
// the options the user changed there (a stored value that its list does not offer stays as it
// is) and raises "cfgid" for the panels of other processes when it stored anything.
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
    // What the controls show: the check boxes (SoundChoose, VibroChoose, then the others in
    // their save order) and each spinner list's selected data (-1: none).
    struct Choices {
        bool checks[10] = {};
        LRESULT lists[6] = {};
    };
    Choices Shown() const;
    void Save();
    // "Lines" from its list through the grid, which carries the rows' settings over, when the
    // user chose another count than the one shown.
    void StoreLines(const Choices& now);
    void Layout();
    void LayoutRowButtons();
    void RunRowSettings(int rowNumber);

    SpeedDialGrid* grid_;
    // As the dialog showed them, or as last stored: what the user changed differs.
    Choices shown_;
    // A row button stored "Lines" (which leaving the dialog does not take back).
    bool linesStored_ = false;
    RowButtonLayout rowButtons_;
    // Each lives as long as the dialog object; it detaches itself when its list goes.
    std::unique_ptr<CListBoxKeys> listKeys_[6];
};
