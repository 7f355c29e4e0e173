#pragma once
// What the item-list dialogs (the launcher's details dialog and the dialer's) share: the
// painting of list rows as gradient strips with a break bar or an icon and title, the list's
// background, the owner-drawn icon buttons with a rounded frame, the layout of the list above a
// strip of buttons, and the list's subclass that paints its background and, on Smartphone,
// moves the focus from the list's edges to the buttons. Each dialog keeps its own painter and
// list object; nothing here is process-wide.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>

#include "gradient_cache.h"
#include "owners/raii.h"
#include "wnd.h"

// Row colours, as stored (blue in the high byte).
constexpr COLORREF kRowSelectedFrom = 0x606060;
constexpr COLORREF kRowSelectedTo = 0x803030;
constexpr COLORREF kRowFrom = 0xFFFFFF;
constexpr COLORREF kRowTo = 0x606060;

class ItemListPainter {
public:
    // White on a selected row, black otherwise.
    static COLORREF TextColour(bool selected) { return selected ? 0xFFFFFF : 0x000000; }

    // The row's gradient strip, from each pair's own cache.
    void PaintBackground(HDC dc, const RECT& row, bool selected);
    // A bar 2 pixels high across the row, centred on its middle, in the text colour.
    void PaintBreakBar(HDC dc, const RECT& row, bool selected);
    // `text` in the stock system font as a 96-dpi screen has it (bold, 16 pixels high) scaled
    // to the phone's density, single line, from 1 pixel right of the square of the row's
    // height at its left; the DC's colour and font are restored.
    void PaintTitle(HDC dc, const RECT& row, const wchar_t* text, bool selected);
    // The unselected gradient over the list's whole client area (its WM_ERASEBKGND).
    void EraseList(HWND list, HDC dc);

private:
    GradientCache normal_;
    raii::UniqueFont titleFont_;
    int titleDpi_ = 0;
    GradientCache selected_;
};

// The square at the left of a row whose side is the row's height: where the icon goes.
RECT RowIconSquare(const RECT& row);

// An owner-drawn button with icon `iconId` (16 x 16) of the resource module: a black rounded
// frame 1 pixel wide without fill (1 pixel inside the rectangle unless the button is focused),
// the icon centred. False when the icon cannot be loaded (nothing is drawn).
bool DrawIconButton(const DRAWITEMSTRUCT& draw, UINT iconId);

// The list (keeping its top) above one strip of `count` buttons: with R the client area shrunk
// by 1 pixel and W its width, the strip is W / 8 high at R's bottom, button k spans from
// R.left + k * W / count (0 for the first) to the next one's left (R.right for the last). The
// list's first column becomes W - columnInset wide.
void LayoutListAndButtons(HWND dialog, int listId, const int* buttonIds, int count,
                          int columnInset);

// The list's one column, titled `title` and as wide as the dialog's client area less
// `columnInset`, with full-row selection and no horizontal scroll bar.
void SetUpListColumn(HWND dialog, HWND list, const std::wstring& title, int columnInset);

// NM_CUSTOMDRAW of an owner-painted list view: asks for item notifications, calls `paintRow`
// (dc, row rectangle, row, item data, selected) at each item's pre-paint and skips the default
// drawing; other stages get the default answer.
using PaintListRow = std::function<void(HDC dc, const RECT& row, int rowIndex, LPARAM data,
                                        bool selected)>;
LRESULT CustomDrawListRows(NMHDR* header, const PaintListRow& paintRow);

// The selected row of a list view (-1 for none) and its item data (-1 without a row).
int SelectedListRow(HWND list);
LPARAM ListRowData(HWND list, int row);
// After the entry of `row` was deleted: the item data of every row below it go down by one
// (stopping at a row whose data is below 1 or cannot be read or written), the row below is
// selected and shown, and `row` itself is removed.
void RemoveDeletedListRow(HWND list, int row);
// Selects `row` (selected state only) and makes it visible.
void SelectListRow(HWND list, int row);

// The list's subclass: its background through the painter and, with a key handler, WM_KEYDOWN
// offered to the handler first (true: handled). With a handler the list also asks the dialog
// manager for Enter, which it would otherwise turn into IDOK: the handler then gets the action
// key on a row. Lives as long as the dialog object; detaches itself when the list window goes.
class CItemListWnd : public CWnd {
public:
    using KeyHandler = std::function<bool(UINT key)>;
    CItemListWnd(ItemListPainter& painter, KeyHandler onKey)
        : painter_(painter), onKey_(std::move(onKey)) {}

protected:
    LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    ItemListPainter& painter_;
    KeyHandler onKey_;
};
