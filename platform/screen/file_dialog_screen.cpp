/*
 * Moves an Explorer-style file dialog onto the phone's screen and lays its controls out again for
 * that size. The hook procedure runs on the dialog's child window. It answers CDN_INITDONE by
 * posting itself a private message, and on that message it resizes the parent dialog to
 * PhoneScreenRect and calls LayOutForPhone. The layout works in dialog client coordinates through
 * ControlRect. It fills rows down from the top and up from the bottom, then gives the file list
 * whatever height lies between them.
 */
#include "screen/file_dialog_screen.h"

#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>

#include <algorithm>

#include "screen/phone_screen.h"

namespace {

// Posted by the hook to itself: the dialog has finished setting itself up.
constexpr UINT kTakePhoneScreen = WM_APP + 0x3A1;

RECT ControlRect(HWND dialog, HWND control) {
    RECT rect = {};
    GetWindowRect(control, &rect);
    // MapWindowPoints converts both corners as two POINTs, from screen coordinates into the
    // dialog's client area.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

int Height(HWND dialog, HWND control) {
    const RECT rect = ControlRect(dialog, control);
    return rect.bottom - rect.top;
}

void Place(HWND control, int left, int top, int width, int height) {
    // A null control is skipped, and a negative width becomes 0 when the screen is narrower than a
    // label.
    if (control) SetWindowPos(control, nullptr, left, top, std::max(width, 0), height,
                              SWP_NOZORDER | SWP_NOACTIVATE);
}

// A label and its field on one row from `top`, the field to the right edge; the row's height.
int PlaceRow(HWND dialog, HWND label, HWND field, int top, int margin, int right) {
    const int fieldHeight = field ? Height(dialog, field) : 0;
    const int labelHeight = label ? Height(dialog, label) : 0;
    // A missing control counts as height 0, and each control is centred in the row: a field of 21
    // and a label of 13 give a row of 21, with the label moved down by (21 - 13) / 2 = 4.
    const int rowHeight = std::max(fieldHeight, labelHeight);
    int left = margin;
    if (label) {
        const RECT rect = ControlRect(dialog, label);
        Place(label, left, top + (rowHeight - labelHeight) / 2, rect.right - rect.left, labelHeight);
        // The label keeps its own width; the field starts one margin to its right and stretches to
        // `right`.
        left += rect.right - rect.left + margin;
    }
    Place(field, left, top + (rowHeight - fieldHeight) / 2, right - left, fieldHeight);
    return rowHeight;
}

// The dialog's tool bar of folder commands: a tool bar that is not the places bar.
HWND FolderToolbar(HWND dialog) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[32] = {};
        GetClassNameW(child, name, 32);
        // Only direct children are walked, and the places bar (ctl1) is the other tool bar that
        // this test excludes.
        if (wcscmp(name, TOOLBARCLASSNAMEW) == 0 && GetDlgCtrlID(child) != ctl1) return child;
    }
    return nullptr;
}

// From the top: the folder row, the folder commands, the files; from the bottom: the buttons,
// the type row and the name row. The places bar has no room on a phone.
void LayOutForPhone(HWND dialog) {
    RECT client = {};
    GetClientRect(dialog, &client);
    RECT units = {4, 4, 0, 0};
    // MapDialogRect turns 4 dialog units into pixels, so the margin follows the dialog's font.
    MapDialogRect(dialog, &units);
    const int margin = units.left;
    const int right = client.right - margin;

    // The places bar is hidden, not moved, so it takes no room in any row.
    if (HWND places = GetDlgItem(dialog, ctl1)) ShowWindow(places, SW_HIDE);
    int top = margin;
    top += PlaceRow(dialog, GetDlgItem(dialog, stc4), GetDlgItem(dialog, cmb2), top, margin, right);
    if (HWND toolbar = FolderToolbar(dialog)) {
        const RECT rect = ControlRect(dialog, toolbar);
        Place(toolbar, margin, top, std::min<int>(rect.right - rect.left, right - margin),
              rect.bottom - rect.top);
        top += rect.bottom - rect.top;
    }
    top += margin;

    int bottom = client.bottom - margin;
    HWND ok = GetDlgItem(dialog, IDOK);
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (ok && cancel) {
        const RECT okRect = ControlRect(dialog, ok);
        const RECT cancelRect = ControlRect(dialog, cancel);
        const int height = okRect.bottom - okRect.top;
        bottom -= height;
        const int cancelWidth = cancelRect.right - cancelRect.left;
        // Cancel sits against the right edge and OK one margin to its left, both at OK's height on
        // one bottom row.
        Place(cancel, right - cancelWidth, bottom, cancelWidth, height);
        const int okWidth = okRect.right - okRect.left;
        Place(ok, right - cancelWidth - margin - okWidth, bottom, okWidth, height);
        bottom -= margin;
    }
    HWND name = GetDlgItem(dialog, cmb13);
    // The name combo box cmb13 is used when it is shown; otherwise the plain edit edt1 holds the
    // name.
    if (!name || !IsWindowVisible(name)) name = GetDlgItem(dialog, edt1);
    // Rows are placed from the bottom up, so the type row (stc2, cmb1) lands just above the
    // buttons and the name row above it. A pair with 0 takes the name field chosen above, and a
    // hidden field is skipped without taking room.
    for (const auto& row : {std::make_pair(stc2, cmb1), std::make_pair(stc3, 0)}) {
        HWND label = GetDlgItem(dialog, row.first);
        HWND field = row.second ? GetDlgItem(dialog, row.second) : name;
        if (!field || !IsWindowVisible(field)) continue;
        const int height = std::max(Height(dialog, field), label ? Height(dialog, label) : 0);
        bottom -= height;
        PlaceRow(dialog, label, field, bottom, margin, right);
        bottom -= margin;
    }

    // Both file list ids get the same rectangle between the top rows and the bottom rows, so
    // whichever list the dialog shows fills the space.
    for (const int id : {lst2, lst1}) {
        HWND files = GetDlgItem(dialog, id);
        if (files) Place(files, margin, top, right - margin, bottom - top);
    }
}

}  // namespace

UINT_PTR CALLBACK PhoneScreenFileDialogHook(HWND child, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == CDN_INITDONE) {
        // The layout is posted rather than done here, so it runs only after this notification's
        // handling has returned.
        PostMessageW(child, kTakePhoneScreen, 0, 0);
    } else if (message == kTakePhoneScreen) {
        // The hook procedure belongs to the child window, so its parent is the dialog that is
        // moved.
        HWND dialog = GetParent(child);
        const RECT screen = PhoneScreenRect();
        SetWindowPos(dialog, nullptr, screen.left, screen.top, screen.right - screen.left,
                     screen.bottom - screen.top, SWP_NOZORDER | SWP_NOACTIVATE);
        LayOutForPhone(dialog);
    }
    // Returning 0 leaves the dialog's default processing of every message in place.
    return 0;
}
