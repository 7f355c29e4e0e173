#pragma once
// The phone numbers dialog (`CDialogEditPhone`): the display text and the nine numbers of one
// speed-dial entry, with clipboard commands on the focused field, a reload from the contact
// store, and the options, desktop and about commands. Every way of closing it stores the
// fields the user changed (whose text differs from what the dialog showed) into the entry and
// saves them; the others stay as stored, whatever another process stored there meanwhile.
#include <windows.h>

#include <string>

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
    // The title and the nine numbers as the fields last showed them, in the fields' order.
    std::wstring shown_[10];
};
