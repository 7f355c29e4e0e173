#pragma once
// The display-as dialog (`CDialogEditContact`): how one speed-dial cell looks. Its display
// text, the contact's picture or an image file, a numbered figure or the text in a colour, the
// fill colour and the fit of the picture, and the grid-wide border colour. Every button stores
// its change at once (the entry's own values; copying the look, the whole list); a preview
// shows the cell as the panel will.
#include <windows.h>

#include <string>

#include "dialog.h"
#include "settings_key.h"

class ContactEntry;

class CDialogEditContact : public CDialog {
public:
    // `entry` may be null: every command then does nothing.
    CDialogEditContact(CWnd* parent, ContactEntry* entry);

protected:
    BOOL OnInitDialog() override;
    // The display text stored when the user edited it; after a look change the offer to copy
    // the look to every cell.
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The Back key deletes in the edit (and closes elsewhere).
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnDrawItemMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    bool CanEdit() const;
    // A look button's change (Figure, Text, Border, Fill, Fit).
    void StepLook(int button);
    void FromContact();
    void ImageFile();
    void CopyToAll();
    void Store();
    void UpdateCaptions();
    void RepaintPreview();
    RECT PreviewRect() const;
    void Layout();

    ContactEntry* entry_;
    SettingsKey key_;
    bool changed_ = false;
    // The display text as the edit showed it first: another text is the user's.
    std::wstring shownText_;
};
