#pragma once
// A one-line list box used as a spinner: the arrow keys and the up-down beside it step through
// the entries with wrap-around, and Up / Down move the focus to the controls above and below.
#include <windows.h>
#include <commctrl.h>

#include "wnd.h"

// Selects the entry `step` places away from the current one (+1 next, -1 previous), wrapping
// past either end; with nothing selected the step starts from the first entry. Nothing happens
// in an empty list. Returns the new selection or -1.
int StepListSelection(HWND list, int step);

// For a dialog's UDN_DELTAPOS handler of a horizontal up-down that spins a list: steps the
// list by the sign of the proposed change and keeps the up-down's own position.
void SpinListFromUpDown(HWND list, const NMHDR* header, LRESULT* result);

// The key procedure of such a list (Pocket PC, where no shell spinner handles the keys):
// subclasses the list for as long as the list window lives.
class CListBoxKeys : public CWnd {
public:
    // The controls of the same dialog that take the focus on Up and on Down.
    CListBoxKeys(int upControlId, int downControlId)
        : upControlId_(upControlId), downControlId_(downControlId) {}

protected:
    LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void FocusSibling(int controlId);

    int upControlId_;
    int downControlId_;
};
