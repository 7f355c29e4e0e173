#pragma once
// The dialer's details dialog (`CMovarinDialerOptionsDlg`): every speed-dial entry in list
// order with a separator row after each row of cells, eight icon buttons under the list to add,
// delete, move and edit entries and to open the options, and a menu that also exports and
// imports the settings and starts Callrun for the desktop chooser and the about page. Every way
// of closing it, and every command, builds the rows again from the separators and saves what
// the user changed onto what is stored now: nothing changed, nothing written. While open it
// keeps the re-open guard's heartbeat current.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>

#include "details_dialog_skeleton.h"
#include "dialog.h"
#include "held_button_repeat.h"

class ContactEntry;
class SpeedDialGrid;

class CMovarinDialerOptionsDlg : public CDialog {
public:
    // `grid` is the panel's (not owned; it must outlive DoModal).
    explicit CMovarinDialerOptionsDlg(SpeedDialGrid& grid);
    ~CMovarinDialerOptionsDlg() override;

protected:
    BOOL OnInitDialog() override;
    // Pocket PC: rebuild, save and close. Smartphone (the action key): the focused button's
    // command; elsewhere nothing.
    void OnOK() override;
    // The left soft key: rebuild, save and close.
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnDrawItemMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnTimerMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnDestroyMessage(WPARAM wParam, LPARAM lParam);
    void OnListCustomDraw(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    HWND List() const;
    void TranslateMenu(HWND menuBar);
    void FillList();
    // The selected row's entry index (-1 without one); `row` gets the row.
    int SelectedEntry(int* row) const;
    // The list's row breaks turned into rows, the user's changes stored, and the breaks put
    // back.
    void Rebuild();
    // A list row's entry kept across new separators: the entry itself, or for a separator its
    // place among the separators; and its index in the list as it is now, -1 when gone.
    struct Choice {
        const ContactEntry* entry = nullptr;
        int separator = -1;
    };
    Choice ChoiceAt(int index) const;
    int Find(const Choice& choice) const;
    // Rebuild, then the list filled again with the row chosen before it still chosen (and the
    // grid's current entry); answers that entry's index, -1 when none was chosen.
    int RebuildKeepingChoice();
    // Runs a nested dialog; when it changed "Lines", the separators follow the new count and
    // the entry chosen before stays chosen.
    void RunKeepingRows(const std::function<void()>& dialog);
    void RunCommand(int command);
    void AddContact();
    void AddOptions();
    void DeleteOrMove(int command);
    void EditPhones();
    void EditPhoto();
    void EditRow(int rowNumber);
    void Options();
    void ExportImport();
    void PaintRow(HDC dc, const RECT& rect, LPARAM entry, bool selected);
    bool OnListKey(UINT key);

    SpeedDialGrid& grid_;
    // An import wrote the key since the last save.
    bool imported_ = false;
    HeldButtonRepeat repeat_;
    ItemListPainter painter_;
    std::unique_ptr<CItemListWnd> listWnd_;
};
