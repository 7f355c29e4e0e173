/*
 * Draws and arranges the parts that the item-list dialogs share. ItemListPainter paints the rows
 * (gradient strips, a break bar, a bold title) and the list background. A dialog's NM_CUSTOMDRAW
 * goes through CustomDrawListRows, which hands each item to the dialog's row painter and
 * suppresses the list's own drawing, while CItemListWnd routes WM_ERASEBKGND to the same painter.
 * The free functions lay out the list above its button strip, set up its single column, and read,
 * select and remove rows by their item data. The painter's title font is the only state kept
 * between calls, and it is made again when the DC's density changes.
 */
#include "details_dialog_skeleton.h"

#include "app.h"
#include "ce_calls/ce_system.h"
#include "gdi_primitives.h"
#include "list_view_rows.h"
#include "owners/raii.h"

namespace {

constexpr int kButtonIconSize = 16;
// The stock system font's cell height on a 96-dpi screen.
constexpr int kTitleHeight = 16;

}  // namespace

void ItemListPainter::PaintBackground(HDC dc, const RECT& row, bool selected) {
    if (selected)
        selected_.Draw(dc, row, kRowSelectedFrom, kRowSelectedTo);
    else
        normal_.Draw(dc, row, kRowFrom, kRowTo);
}

void ItemListPainter::PaintBreakBar(HDC dc, const RECT& row, bool selected) {
    const COLORREF colour = TextColour(selected);
    // The bar spans middle - 1 to middle + 1, so a row from 10 to 30 gets a bar over pixels 19 and
    // 20.
    const int middle = (row.top + row.bottom) / 2;
    DrawRectPen(dc, colour, colour, row.left, middle - 1, row.right, middle + 1, 1);
}

void ItemListPainter::PaintTitle(HDC dc, const RECT& row, const wchar_t* text, bool selected) {
    if (!text) return;
    RECT area = row;
    // The text starts just past the icon square: a row at x 0 that is 24 pixels high puts the
    // title's left edge at 25.
    area.left = RowIconSquare(row).right + 1;
    const COLORREF oldColour = SetTextColor(dc, TextColour(selected));
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    // The stock font of a dense screen is a thin one of another face: the 96-dpi look is
    // made again at the phone's density.
    const int dpi = CeGetDeviceCaps(dc, LOGPIXELSY);
    // The font is built on first use and again only when the density changes. If creation fails,
    // titleFont_ stays empty, the stock font is used below, and the next paint tries again.
    if (!titleFont_ || dpi != titleDpi_) {
        LOGFONTW description{};
        GetObjectW(GetStockObject(SYSTEM_FONT), sizeof(description), &description);
        // At 192 dpi the height is MulDiv(16, 192, 96) = 32. A density of 0 or below is taken as
        // 96, which gives 16; width 0 lets the mapper choose a width from the height.
        description.lfHeight = MulDiv(kTitleHeight, dpi > 0 ? dpi : 96, 96);
        description.lfWidth = 0;
        description.lfWeight = FW_BOLD;
        titleFont_.reset(CreateFontIndirectW(&description));
        titleDpi_ = dpi;
    }
    HGDIOBJ oldFont = SelectObject(
        dc, titleFont_ ? static_cast<HGDIOBJ>(titleFont_.get()) : GetStockObject(SYSTEM_FONT));
    DrawTextW(dc, text, -1, &area, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    // Font, mode and colour go back in reverse order of their change, so the caller's DC is left
    // as it was.
    SelectObject(dc, oldFont);
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColour);
}

void ItemListPainter::EraseList(HWND list, HDC dc) {
    RECT client = {};
    GetClientRect(list, &client);
    normal_.Draw(dc, client, kRowFrom, kRowTo);
}

RECT RowIconSquare(const RECT& row) {
    return {row.left, row.top, row.left + (row.bottom - row.top), row.bottom};
}

bool DrawIconButton(const DRAWITEMSTRUCT& draw, UINT iconId) {
    raii::UniqueIcon icon(static_cast<HICON>(LoadImageW(fw::ResourceInstance(),
                                                        MAKEINTRESOURCEW(iconId), IMAGE_ICON,
                                                        kButtonIconSize, kButtonIconSize, 0)));
    if (!icon) return false;
    RECT rect = draw.rcItem;
    // Focus is taken from the draw state or from the real focus window, so the button looks
    // focused even in a draw without ODS_FOCUS.
    const bool focused = (draw.itemState & ODS_FOCUS) || GetFocus() == draw.hwndItem;
    // An unfocused frame sits one pixel inside the item; a focused one uses the full rectangle, so
    // the frame grows on focus.
    if (!focused) InflateRect(&rect, -1, -1);
    DrawRoundRect(draw.hDC, 0x000000, 0x000000, rect, false, 0, 0, 1);
    // Centring: a rectangle from 0 to 40 puts the icon's left at 20 - 8 = 12.
    const int left = (rect.left + rect.right) / 2 - kButtonIconSize / 2;
    const int top = (rect.top + rect.bottom) / 2 - kButtonIconSize / 2;
    DrawIconEx(draw.hDC, left, top, icon.get(), kButtonIconSize, kButtonIconSize, 0, nullptr,
               DI_NORMAL);
    return true;
}

void LayoutListAndButtons(HWND dialog, int listId, const int* buttonIds, int count,
                          int columnInset) {
    RECT r = {};
    GetClientRect(dialog, &r);
    InflateRect(&r, -1, -1);
    const int width = r.right - r.left;
    // Example: a client 242 wide gives R from 1 to 241, width 240 and a strip 30 high; three
    // buttons then span 0–81, 81–161 and 161–241.
    const int height = width / 8;
    if (HWND list = GetDlgItem(dialog, listId)) {
        RECT current = {};
        GetWindowRect(list, &current);
        // The window rectangle is in screen coordinates; mapping both corners into the dialog
        // gives the list's current top in client terms.
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&current), 2);
        // The list runs from its own top down to the strip's top, so it grows and shrinks with the
        // dialog.
        MoveWindow(list, r.left, current.top, width, r.bottom - height - current.top, TRUE);
        ListView_SetColumnWidth(list, 0, width - columnInset);
    }
    for (int k = 0; k < count; ++k) {
        // Integer division spreads the remainder, and the last button ends exactly at R's right,
        // so rounding leaves no gap.
        const int left = k == 0 ? 0 : r.left + k * width / count;
        const int right = k + 1 == count ? r.right : r.left + (k + 1) * width / count;
        if (HWND button = GetDlgItem(dialog, buttonIds[k]))
            MoveWindow(button, left, r.bottom - height, right - left, height, TRUE);
    }
}

void SetUpListColumn(HWND dialog, HWND list, const std::wstring& title, int columnInset) {
    // Full-row selection, no horizontal scroll bar.
    constexpr DWORD kListExtendedStyle = 0x10000020;
    RECT client = {};
    GetClientRect(dialog, &client);
    LVCOLUMNW column = {};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    column.fmt = LVCFMT_LEFT;
    // The width comes from the dialog's client area, not the list's: a 240-pixel client with an
    // inset of 20 gives a 220-pixel column.
    column.cx = client.right - client.left - columnInset;
    // The column copies its text on insert, so the title only has to live for this call.
    column.pszText = const_cast<wchar_t*>(title.c_str());
    ListView_InsertColumn(list, 0, &column);
    ListView_SetExtendedListViewStyle(list, kListExtendedStyle);
}

LRESULT CustomDrawListRows(NMHDR* header, const PaintListRow& paintRow) {
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        // Without this answer the list sends no CDDS_ITEMPREPAINT, and no row would reach
        // paintRow.
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
        const int row = int(draw->nmcd.dwItemSpec);
        RECT rect = {};
        ListView_GetItemRect(header->hwndFrom, row, &rect, LVIR_BOUNDS);
        const bool selected =
            ListView_GetItemState(header->hwndFrom, row, LVIS_SELECTED) & LVIS_SELECTED;
        paintRow(draw->nmcd.hdc, rect, row, draw->nmcd.lItemlParam, selected);
        // Skipping the default drawing leaves each row exactly as paintRow painted it.
        return CDRF_SKIPDEFAULT;
    }
    default:
        return CDRF_DODEFAULT;
    }
}

int SelectedListRow(HWND list) {
    return SelectedListViewRow(list);
}

LPARAM ListRowData(HWND list, int row) {
    // Returns -1 for a null list, for a negative row (such as SelectedListRow's "none"), or for an
    // item that cannot be read.
    if (!list || row < 0) return -1;
    LVITEMW item = {};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    return ListView_GetItem(list, &item) ? item.lParam : -1;
}

void SelectListRow(HWND list, int row) {
    ListView_SetItemState(list, row, LVIS_SELECTED, LVIS_SELECTED);
    ListView_EnsureVisible(list, row, FALSE);
}

void RemoveDeletedListRow(HWND list, int row) {
    // Example: deleting row 2 of five rows with data 0 to 4 gives rows 3 and 4 the data 2 and 3,
    // selects row 3, then removes row 2. The list is left with data 0, 1, 2, 3, and the former row
    // 3 selected at index 2.
    const int count = ListView_GetItemCount(list);
    for (int i = row + 1; i < count; ++i) {
        LVITEMW item = {};
        item.mask = LVIF_PARAM;
        item.iItem = i;
        if (!ListView_GetItem(list, &item) || item.lParam < 1) break;
        --item.lParam;
        if (!ListView_SetItem(list, &item)) break;
    }
    // Selecting before the delete lets the selection move with the row that slides up into `row`'s
    // place.
    SelectListRow(list, row + 1);
    ListView_DeleteItem(list, row);
}

BEGIN_MESSAGE_MAP(CItemListWnd, CWnd)
    ON_MESSAGE(WM_ERASEBKGND, OnEraseBackground)
    ON_MESSAGE(WM_KEYDOWN, OnKeyDown)
    ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
END_MESSAGE_MAP()

LRESULT CItemListWnd::OnEraseBackground(WPARAM wParam, LPARAM) {
    painter_.EraseList(m_hWnd, reinterpret_cast<HDC>(wParam));
    // A nonzero answer tells Windows the background is erased, so nothing erases over the
    // gradient.
    return 1;
}

LRESULT CItemListWnd::OnKeyDown(WPARAM wParam, LPARAM lParam) {
    // A handler that answers true consumes the key; otherwise the list's normal key handling runs.
    if (onKey_ && onKey_(UINT(wParam))) return 0;
    return DefWindowProc(WM_KEYDOWN, wParam, lParam);
}

LRESULT CItemListWnd::OnGetDlgCode(WPARAM wParam, LPARAM lParam) {
    // The default code comes first, so DLGC_WANTMESSAGE is only added to what the list already
    // asks for.
    LRESULT code = DefWindowProc(WM_GETDLGCODE, wParam, lParam);
    const MSG* message = reinterpret_cast<const MSG*>(lParam);
    // Only Enter key-downs are claimed, and only when there is a handler; without one, the dialog
    // manager still turns Enter into IDOK.
    if (onKey_ && message && message->message == WM_KEYDOWN && message->wParam == VK_RETURN)
        code |= DLGC_WANTMESSAGE;
    return code;
}
