#pragma once
// The launcher's details dialog (`CMovarinLauncherPropertiesDlg`): the item list in order with
// a marker row between two icon rows, and the commands that edit it (add through the item
// picker, delete, move up and down, also across a marker, edit an item or a row's settings),
// the options, export and import, and the desktop chooser and about page through Tilerun.
// Each command stores what it changed when it runs, onto what is stored then (a list another
// program saved meanwhile is read again first); closing stores only the row layout, and
// nothing when nothing changed. While open it keeps the re-open guard's heartbeat current.
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <vector>

#include "details_dialog_skeleton.h"
#include "dialog.h"
#include "held_button_repeat.h"
#include "settings_key.h"

class LauncherView;
class StoredRows;

class CMovarinLauncherPropertiesDlg : public CDialog {
public:
    // `view` is the panel's (not owned; it must outlive DoModal). Without one the dialog
    // shows an empty list and every command does nothing.
    explicit CMovarinLauncherPropertiesDlg(LauncherView* view);
    ~CMovarinLauncherPropertiesDlg() override;

protected:
    BOOL OnInitDialog() override;
    // Pocket PC: saves the layout and closes. Smartphone (the action key): runs the command
    // of the focused button and stays open.
    void OnOK() override;
    // The left soft key: saves the layout and closes.
    void OnCancel() override;

    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnDrawItemMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnTimerMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnDestroyMessage(WPARAM wParam, LPARAM lParam);
    void OnListCustomDraw(NMHDR* header, LRESULT* result);
    // The title of the row the list asks for: its rows are the view's entries.
    void OnListDisplayInfo(NMHDR* header, LRESULT* result);

    void OnAdd();
    void OnDelete();
    void OnMoveUp();
    void OnMoveDown();
    void OnEdit();
    void OnOptions();
    void OnExportImport();
    void OnDesktop();
    void OnAbout();

    DECLARE_MESSAGE_MAP()

private:
    HWND List() const { return GetDlgItem(IDC_LIST); }
    void TranslateTexts(HWND menuBar);
    void FillList();
    // The selected row's entry made the view's current one; -1 without a row.
    int TakeSelectedEntry(int* row);
    void Move(bool up);
    // Closing: nothing left to store (each command stored its own change).
    void SaveLayout();
    // What FollowStore found.
    enum class Followed {
        kInStep,      // the list shows what is stored
        kReadAgain,   // another program saved: the list shows it now, the chosen entry kept
        kChosenGone,  // the same, but the chosen entry is no longer stored: no row is chosen
    };
    // Before and after each command: when another program saved since the list was read (its
    // "cfgid" moved, or a command found the slots or rows stored otherwise than shown), the
    // list is read again and shown with the chosen entry, found by what it is, still chosen.
    Followed FollowStore();
    // Whether the list shows what is stored: "cfgid" as the store left it, and the stored
    // count and rows those shown. A few values.
    bool ShowsStore();
    // "cfgid" and the stored count as FollowStore last found them, and whether either moved
    // since: two values, read before each paint of the list.
    void RememberShownStore();
    bool StoreMovedSinceShown();
    // The list's rows read their items from the slots where the list last found them: before
    // the list paints or names a row, a list that another program moved since is read again.
    // Inside a paint that is only asked for (the rows paint empty until it is done).
    LRESULT OnFollowStoreMessage(WPARAM wParam, LPARAM lParam);
    // FollowStore before a command on the chosen entry: false, and the user told why, when
    // that entry is gone (the command must then change nothing).
    bool ChosenEntryStillStored();
    // Tells the user that a command's change could not be stored in full (`failure` why).
    void TellNotStored(HRESULT failure);
    // Tells the user when a change a command stored could not raise "cfgid".
    void TellIfNotCounted();
    // Writes what a command changed in the stored rows, and raises "cfgid" when it wrote.
    void StoreRows(StoredRows& rows);
    void PaintRow(HDC dc, const RECT& rect, LPARAM entry, bool selected);
    // PaintRow, a failure of which leaves that row unpainted until the next paint.
    void PaintRowGuarded(HDC dc, const RECT& rect, LPARAM entry, bool selected);
    bool OnListKey(UINT key);
    void RunButtonCommand(int buttonId);
    void StartTilerun(const wchar_t* argument);

    static constexpr int IDC_LIST = 222;

    LauncherView* view_;
    SettingsKey guardKey_;
    HeldButtonRepeat repeat_;
    ItemListPainter painter_;
    std::unique_ptr<CItemListWnd> listWnd_;
    // Between the list's pre-paint and post-paint notifications.
    bool painting_ = false;
    // The list moved under the rows; a follow is posted and no row reads its item meanwhile.
    bool rowsStale_ = false;
    DWORD shownCounter_ = 0;
    int shownCount_ = -1;
};
