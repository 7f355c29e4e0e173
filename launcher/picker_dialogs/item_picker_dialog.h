#pragma once
// The item picker: every item the launcher can hold as one checked list in groups, those the
// launcher holds already checked. Closing saves the checked ones as the launcher's items
// (a merge that keeps the launcher's order) when anything was changed.
#include <windows.h>

#include <memory>

#include "dialog.h"
#include "picker_icon_thread.h"
#include "owners/raii.h"
#include "settings_key.h"

class ItemStore;
class LauncherItem;

class CMovarinLauncherOptionsDlg : public CDialog {
public:
    explicit CMovarinLauncherOptionsDlg(CWnd* parent = nullptr);
    ~CMovarinLauncherOptionsDlg() override;

    // The launcher's current item: new items are merged in behind it. Set before DoModal.
    void SetInitialRow(int row) { initialRow_ = row; }
    // Whether the user toggled, added or cleared anything; read after DoModal.
    bool Modified() const { return modified_; }
    // Whether closing stored a change to the launcher's list; read after DoModal.
    bool StoredChange() const { return storedChange_; }

protected:
    BOOL OnInitDialog() override;
    // Smartphone's action key toggles the current row; on Pocket PC it saves and closes.
    void OnOK() override;
    // The left soft key: saves when modified, then closes.
    void OnCancel() override;

    DECLARE_MESSAGE_MAP()

private:
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnListKeyDown(NMHDR* header, LRESULT* result);
    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnDestroyMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnIconLoaded(WPARAM wParam, LPARAM lParam);
    void OnAddCustomFile();
    void OnAddUrl();
    void OnUnselectAll();

    void TranslateTexts(HWND menuBar);
    void PrepareList();
    void FillList();
    int InsertRow(int row, LauncherItem& candidate, int image);
    LauncherItem* Candidate(int row) const;
    int RowOfKind(int kind) const;
    void ToggleRow(int row);
    void FlipRow(int row);
    void ShowCheck(int row, bool checked);
    int AddRowIcon(HICON icon);
    void InsertAddedRow(LauncherItem& item, int addRowKind, int headerKind);
    void SaveAndClose(int result);
    HWND List() const;

    int initialRow_ = 0;
    bool modified_ = false;
    bool storedChange_ = false;
    SettingsKey key_;
    // The picker's own store holds the candidates that the rows point to.
    std::unique_ptr<ItemStore> store_;
    raii::UniqueImageList stateImages_;
    raii::UniqueImageList smallImages_;
    // Declared last, so that it is stopped before anything it uses goes.
    PickerIconThread iconThread_;
};

// Runs the picker for the launcher's `store`, with its current index as the initial row,
// shows the wait cursor while the picker is taken down, and answers whether the user changed
// anything in the picker (the caller then reloads). `storedChange`, when given, is set when
// closing the picker stored a change to the list.
bool OpenItemPicker(ItemStore& store, CWnd* parent, bool* storedChange = nullptr);
