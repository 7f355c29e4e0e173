#pragma once
// The phone numbers dialog (`CDialogEditPhone`): the display text and the nine numbers of one
// speed-dial entry, with clipboard commands on the focused field, a reload from the contact
// store, and the options, desktop and about commands. Every way of closing it stores the
// fields into the entry and saves the grid.
#include <windows.h>

#include "dialog.h"

class ContactEntry;

class CDialogEditPhone : public CDialog {
public:
    // `entry` may be null (or without grid): the fields then stay empty and nothing is stored.
    CDialogEditPhone(CWnd* parent, ContactEntry* entry);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The Back key deletes in a field (and closes elsewhere).
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    bool CanStore() const;
    void TranslateTexts(HWND menuBar);
    void FillFields();
    void Store();
    void Copy();
    void Cut();
    void Paste();
    void Reload();
    void Layout();

    ContactEntry* entry_;
};
