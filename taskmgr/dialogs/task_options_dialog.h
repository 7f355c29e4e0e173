#pragma once
// The task manager's options dialog (template 501, "Movarin Manager"): the language of the
// whole suite, the Alt+Tab button (with a ten-second capture of the button pressed), small
// icons, the battery estimate and the programs hidden from the panel. It is opened modally by
// the panel object's DoDetails, usually in Procrun's process, and writes the settings key of
// the model it edits; running panels notice through "LastModifiedTime". OK, Cancel and the Back
// key store only what the user changed here, onto what is stored now. While open it keeps the
// options dialog's re-open guard.
#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dialog.h"
#include "list_box_keys.h"
#include "owners/raii.h"

class SettingsKey;
class TaskOptionsModel;

class TaskOptionsDialog : public CDialog {
public:
    // `model` is not owned and may be null: the dialog then shows its controls without values
    // and writes nothing.
    explicit TaskOptionsDialog(TaskOptionsModel* model);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Cancel and the Back key save as OK does.
    void OnCancel() override;
    // While capturing, the first key, key release or hot key ends the capture.
    BOOL PreTranslateMessage(MSG* msg) override;

    LRESULT OnTimerMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnRowsChangedMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnDestroyMessage(WPARAM wParam, LPARAM lParam);
    void OnCapture();
    void OnAbout();
    void OnDesktopOptions();
    void OnLanguageSpin(NMHDR* header, LRESULT* result);
    void OnAltTabSpin(NMHDR* header, LRESULT* result);
    void OnExcludedDisplayInfo(NMHDR* header, LRESULT* result);
    void OnExcludedClick(NMHDR* header, LRESULT* result);
    void OnExcludedKeyDown(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    // What the settings' controls show: at init, and at OK to see what the user changed.
    struct ShownSettings {
        bool small = false;
        bool autoBattery = false;
        DWORD minutes = 0;
        LRESULT language = -1;
        LRESULT hotKey = -1;
    };
    // A row of the excluded programs' list: whether it is stored hidden, as the model showed
    // it when the list first asked or as a save stored it, and what its check box says now
    // (-1: not asked yet).
    struct RowChoice {
        signed char shownHidden = -1;
        signed char hidden = -1;
    };

    void InitSettings();
    ShownSettings Shown() const;
    bool RowHidden(int row);
    void ToggleRow(int row);
    // Has the model read row `row` before anything else is asked of it; false when the rows
    // taken out meanwhile left none there.
    bool ReadRow(int row);
    void FollowRowsChanged();
    void HideProgramList();
    void FillValues();
    void FillLists();
    void ListPrograms();
    void FillExcludedPrograms();
    void FillExcludedSlice();
    void FetchRowIcon(int row);
    void OnFillTimer();
    int DueRowOnScreen(HWND list);
    int NextDueRow();
    void EndExcludedFill();
    void PrepareMenu();
    void Layout();
    int WholeEntriesHeight(HWND listBox, int height);
    void FitExcludedList();
    bool Capturing() const { return countdown_ > 0; }
    void StartKeyCapture();
    // Lets the panel switch again; a failure is told to the person when `report`.
    void StopKeyCapture(bool report = true);
    void ShowCaptureText();
    void SelectAltTabKey(DWORD key);
    // Stores what the user changed (when the dialog shows what is stored); true when all of
    // it is stored, else the user was told why.
    bool Save();
    bool SaveSettings();
    void ReportFailure(const std::wstring& text);
    // "Access is denied. (error 5)".
    static std::wstring WriteErrorText(LONG error);
    void StartProcrun(const wchar_t* word);

    // The timer of the programs' fill: their icons, and the rows not read yet
    // (task_options_programs.cpp).
    static constexpr UINT_PTR kFillTimer = 101;
    // The one tick after the dialog shows that lists the programs.
    static constexpr UINT_PTR kListTimer = 102;
    // Posted when the model took rows out of the list or added some at its end: the list's
    // count follows once the notification that met them has returned.
    static constexpr UINT kRowsChanged = WM_APP + 0x209;

    TaskOptionsModel* model_;
    SettingsKey* key_ = nullptr;  // the model's settings key; null without a model
    HWND menuBar_ = nullptr;
    int countdown_ = 0;           // seconds of capture left, 0 when not capturing
    std::wstring captureText_;    // the capture button's own text
    bool templateTaken_ = false;  // the controls' template places below are read
    RECT templateRects_[15] = {};
    raii::UniqueImageList icons_;
    bool ready_ = false;  // it shows what is stored: OK may store what the person changed
    ShownSettings shown_;  // what is stored, as far as the dialog showed or saved it
    bool markOwed_ = false;  // a save wrote settings whose "LastModifiedTime" failed
    // The excluded programs' list holds no rows of its own: row i shows the model's row i, its
    // check box from rows_[i], asked for when drawn. These follow the rows the model takes out
    // and adds at once; the list follows them on kRowsChanged.
    std::vector<RowChoice> rows_;
    bool filling_ = false;       // the rows' icons are still being fetched
    std::vector<bool> iconDue_;  // per row: its icon not yet asked for
    std::vector<int> images_;    // per row: its image in icons_, I_IMAGENONE without one
    int firstDue_ = 0;           // no row before this one has its icon due
    int firstUnread_ = 0;        // no row before this one is still to be read by the fill
    // Rows taken out since the list's count last followed: where, and how many, in order.
    std::vector<std::pair<int, int>> takenOut_;
    bool countDue_ = false;  // the list's count is to follow the rows (kRowsChanged posted)
    std::unique_ptr<CListBoxKeys> languageKeys_;
    std::unique_ptr<CListBoxKeys> altTabKeys_;
};
