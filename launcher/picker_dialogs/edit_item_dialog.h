#pragma once
// Edits one launcher item: its name, path, parameters and icon, shows its kind and a preview
// of its icon, and can try the item out. OK and Try write the fields into the item and store
// the fields the user changed; Cancel leaves the item as it was when the dialog opened (or at
// the last Try).
//
// Browsing and typing change a working copy that the preview shows; the item itself changes
// only on OK and Try. For the setup item and the status kinds the path and parameter fields
// only show where the item leads; they are read-only and never written back.
#include <windows.h>

#include <memory>

#include "dialog.h"
#include "item_drawing.h"

class ItemStore;
class LauncherItem;

class CMovarinLauncherDlg : public CDialog {
public:
    // The item at `index` of `store`'s list; both stay the caller's. Without a store the
    // dialog fills nothing; without an item at the index the fields stay empty and OK stores
    // nothing.
    CMovarinLauncherDlg(CWnd* parent, ItemStore* store, int index);
    ~CMovarinLauncherDlg() override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    DECLARE_MESSAGE_MAP()

private:
    void OnTry();
    void OnBrowsePath();
    void OnBrowseParams();
    void OnBrowseIcon();
    void OnIconFieldChange();
    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnDrawItemMessage(WPARAM wParam, LPARAM lParam);

    LauncherItem* Item() const;
    void Apply();
    void ShowWorkingCopy();
    void RedrawPreview();
    // The file browser with `filter`; empty when it was cancelled or chose nothing.
    std::wstring Browse(int filter);

    ItemStore* store_;
    int index_;
    bool pathsLocked_ = false;
    std::unique_ptr<LauncherItem> working_;  // what the fields and the preview show
    std::unique_ptr<LauncherItem> shown_;    // the item as the dialog showed it (or last stored)
    EntryImage preview_;  // the working copy's image file, decoded by the item drawing
};
