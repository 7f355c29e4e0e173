// The panel's events on the grid: painting the rows (on the Today screen over its watermark),
// stylus and key input, and the rows' timer steps.
#include "gdi_primitives.h"
#include "owners/raii.h"
#include "speed_dial_grid.h"
#include "speed_dial_row.h"
#include "today/today_screen.h"

namespace {

// A 32-bit memory bitmap of `rect`'s size whose pixel (0, 0) is the rectangle's top left, so
// that everything draws in the target's coordinates.
class MemoryCanvas {
public:
    bool Make(HDC like, const RECT& rect) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = rect.right - rect.left;
        info.bmiHeader.biHeight = rect.bottom - rect.top;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        dc_.reset(CreateCompatibleDC(like));
        if (!dc_) return false;
        bitmap_.reset(CreateDIBSection(like, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (!bitmap_) return false;
        old_ = SelectObject(dc_.get(), bitmap_.get());
        SetViewportOrgEx(dc_.get(), -rect.left, -rect.top, nullptr);
        return true;
    }
    ~MemoryCanvas() {
        if (old_) SelectObject(dc_.get(), old_);
    }
    HDC dc() const { return dc_.get(); }

private:
    raii::UniqueMemDC dc_;
    raii::UniqueBitmap bitmap_;
    HGDIOBJ old_ = nullptr;
};

}  // namespace

void SpeedDialGrid::Paint(HDC dc, int left, int top, int right, int bottom, bool selected,
                          HWND ownWindow) {
    if (!dc || right <= left || bottom <= top) return;
    const RECT rect = {left, top, right, bottom};
    const bool widthChanged = right - left != lastPaint_.right - lastPaint_.left;
    if (rows_.empty() || (widthChanged && FixedLines() <= 1)) {
        totalHeight_ = -1;
        BuildRows(rect);
    }
    lastPaint_ = rect;

    HDC target = dc;
    MemoryCanvas canvas;
    if (ownWindow) {
        if (!canvas.Make(dc, rect)) return;
        target = canvas.dc();
        // The Today screen's background goes under the rows.
        TodayDrawWatermarkInfo watermark = {target, rect, ownWindow};
        SendMessageW(GetParent(ownWindow), TODAYM_DRAWWATERMARK, 0,
                     reinterpret_cast<LPARAM>(&watermark));
    }

    const bool empty = IsEmpty();
    int selectedRow = RowIndexOfEntry(current_);
    if (empty) {
        if (selected) FillSolidRect(target, rect, highlight_);
        selectedRow = 0;
    }
    int y = top;
    for (int i = 0; i < RowListSize(); ++i) {
        SpeedDialRow* row = RowAt(i);
        const int gap = row->GapY(), size = row->IconSize();
        row->PaintBuffered(target, left, y + gap / 2, right, y + gap / 2 + size,
                           selected && i == selectedRow);
        y += gap + size;
        if (empty) break;
    }

    if (ownWindow) BitBlt(dc, left, top, right - left, bottom - top, target, left, top, SRCCOPY);
}

void SpeedDialGrid::OnInput(int x, int y, UINT code, LONG*) {
    // A tap may run an action that shows a dialog or a message box.
    DialogScope input(*this);
    if (IsEmpty()) {
        if (code == WM_LBUTTONDOWN || code == WM_KEYDOWN) {
            PlayFeedback(1);
            ActivateCurrent();
        }
        return;
    }
    const POINT point = {x, y};
    for (int i = 0; i < RowListSize(); ++i) {
        SpeedDialRow* row = RowAt(i);
        row->OnInput(x, y, PtInRect(&row->GetRowRect(), point) ? code : kOutsideRow);
    }
}

int SpeedDialGrid::AdvanceRows() {
    // A long press that fires runs the entry's action.
    DialogScope step(*this);
    int result = 1;
    for (int i = 0; i < RowListSize(); ++i)
        if (RowAt(i)->AnimateStep() == 0) result = 0;
    return result;
}
