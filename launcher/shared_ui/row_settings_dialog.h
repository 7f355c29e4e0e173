#pragma once
// The row settings dialog (`CDialogOptionsRows`): alignment, icon size and the two gaps of one
// row, with "Copy to all rows". Every way of closing it writes the values the user changed
// and then raises "cfgid"; untouched, it writes nothing. The launcher opens it on its icon rows; the dialer opens the same dialog with its
// own look (template, soft keys, alignment entries, translation keys) on its rows.
#include <windows.h>

#include <memory>

#include "dialog.h"
#include "list_box_keys.h"
#include "row_settings_target.h"
#include "settings_key.h"

struct RowAlignmentEntry {
    UINT stringId;  // translated string resource
    int value;      // the row's alignment value
};

struct TranslatedControl {
    UINT translationKey;
    UINT controlId;
};

// What differs between the launcher's and the dialer's build of the dialog. The control ids
// of the template are the same in both.
struct RowDialogLook {
    UINT templateId;
    UINT menuBarId;
    UINT okStringId;  // caption of the one soft key
    const wchar_t* product;  // the settings key whose language the dialog shows
    const wchar_t* company;
    const RowAlignmentEntry* alignments;
    int alignmentCount;
    const TranslatedControl* texts;
    int textCount;
};

// The launcher's look: template 181, alignments "By width" to "To the right".
const RowDialogLook& LauncherRowDialogLook();

class CDialogOptionsRows : public CDialog {
public:
    // `row` is owned by the caller and must outlive DoModal; null writes nothing.
    CDialogOptionsRows(CWnd* parent, RowSettingsTarget* row,
                       const RowDialogLook& look = LauncherRowDialogLook());

protected:
    // The Back key deletes in an edit (and closes elsewhere).
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
    void OnCopyToAllRows();
    void OnAlignSpin(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    bool CanStore() const { return row_ && row_->CanStore(); }
    RowValues ReadFields() const;
    void Save();
    // Tells the user when a raise of "cfgid" after a save answered `raised`, a failure.
    void TellIfNotCounted(LONG raised);
    void Layout();

    RowSettingsTarget* row_;
    // The fields as shown, or as last stored: a field that differs is the user's change.
    RowValues shown_ = {};
    const RowDialogLook& look_;
    SettingsKey languageKey_;
    // Lives as long as the dialog object; detaches itself when the list window goes.
    std::unique_ptr<CListBoxKeys> alignKeys_;
};
