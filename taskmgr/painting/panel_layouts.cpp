// The two layouts of the panel: the grid of shown rows with the status line after the last
// cell, and the open view of the selected row between its close and open buttons.
#include "task_manager_core.h"

#include "cell_drawing.h"
#include "cell_geometry.h"
#include "owners/module_instance.h"
#include "taskmgr_ids.h"
#include "translation.h"

namespace {

constexpr wchar_t kVersionLine[] = L"Movarin Manager,ver.";
constexpr wchar_t kWebAddress[] = L"www.movarin.example";

void DrawWrappedText(HDC dc, const std::wstring& text, int left, int top, int right, int bottom) {
    raii::SavedDC saved(dc);
    SetBkMode(dc, TRANSPARENT);
    RECT area{left, top, right, bottom};
    DrawTextW(dc, text.c_str(), -1, &area, DT_WORDBREAK | DT_NOPREFIX);
}

// A button of the open view: filled with the highlight and shrunk with the selection's
// animation while pressed, else the icon at its own size.
void DrawButton(HDC dc, UINT iconId, int left, int top, int step, int cell, bool pressed,
                int animation, COLORREF highlight) {
    raii::UniqueIcon icon(static_cast<HICON>(
        LoadImageW(ThisModule(), MAKEINTRESOURCEW(iconId), IMAGE_ICON, cell, cell, 0)));
    if (pressed) {
        const RECT square{left, top, left + step, top + cell};
        raii::UniqueBrush brush(CreateSolidBrush(highlight));
        FillRect(dc, &square, brush.get());
        DrawIconScaled(icon.get(), dc, left, top, cell, cell - animation, highlight);
    } else {
        DrawIconScaled(icon.get(), dc, left, top, cell, cell, highlight);
    }
}

}  // namespace

void TaskManagerCore::LayoutPaint(HDC dc, int left, int top, int right, int bottom,
                                  bool focused) {
    if (focused != focused_) {
        if (focused) OnSelectionChanged();
        else StopRowAnimation();
    }
    focused_ = focused;
    panel_ = RECT{left, top, right, bottom};
    // The open view shows the chosen row; without one it is the grid.
    if (!focused || rows_.empty() || selection_ < 0) press_ = 0;
    if (press_ == 0) PaintCompact(dc, left, top, right, bottom, focused);
    else PaintExpanded(dc, left, top, right, bottom);
}

void TaskManagerCore::PaintCompact(HDC dc, int left, int top, int right, int bottom,
                                   bool focused) {
    if (right <= left || bottom <= top) return;
    const int cell = IconCellSize();
    const int step = cell + IconMargin();
    const int count = static_cast<int>(rows_.size());
    // A chosen program that has ended leaves no cell highlighted.
    if (selection_ >= count || (selection_ > 0 && !IsTaskShown(*rows_[selection_])))
        selection_ = 0;

    // Lines break where the panel's height counts them.
    const int perLine = CellsPerLineFor(right - left, step);
    int x = left, y = top, column = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !IsTaskShown(*rows_[i])) continue;
        PaintTaskRow(*rows_[i], dc, x, y, x + step, y + cell, i == selection_ && focused,
                     highlight_);
        x += step;
        if (++column == perLine) {
            column = 0;
            x = left;
            y += cell;
        }
    }
    if (x + step < right) DrawWrappedText(dc, StatusText(focused), x, y, right, bottom);
}

void TaskManagerCore::PaintExpanded(HDC dc, int left, int top, int right, int bottom) {
    const int count = static_cast<int>(rows_.size());
    if (right <= left || bottom <= top || selection_ < 0 || selection_ >= count) return;
    TaskRow& row = *rows_[selection_];
    const int cell = IconCellSize();
    const int step = cell + IconMargin();

    int x = left;
    if (count >= 2) {
        x = left + step;
        const UINT closeIcon = press_ == 6 || press_ == 9 ? IDI_TASK_CLOSE_OTHERS : IDI_TASK_CLOSE;
        DrawButton(dc, closeIcon, left, top, step, cell, press_ == 2 || press_ == 4 || press_ == 9,
                   row.animation, highlight_);
    }

    const bool buttonDone = (press_ >= 2 && press_ <= 5) || press_ == 9 || press_ == 10;
    if (buttonDone) {
        const int animation = row.animation;
        row.animation = 0;
        PaintTaskRow(row, dc, x, top, x + step, top + cell, false, highlight_);
        row.animation = animation;
    } else {
        PaintTaskRow(row, dc, x, top, x + step, top + cell, press_ == 1 || press_ == 6,
                     highlight_);
    }

    DrawButton(dc, row.task ? IDI_TASK_OPEN : IDI_TASK_PRODUCT, x + step, top, step, cell,
               press_ == 3 || press_ == 5 || press_ == 10, row.animation, highlight_);

    std::wstring text;
    if (row.task) {
        text = row.title + L" " + std::to_wstring(row.memory) + L" Mb. " +
               LoadTranslatedString(press_ >= 6 ? IDS_HINT_CLOSE_OTHERS : IDS_HINT_CLOSE,
                                    &settings_);
    } else {
        const std::wstring version =
            std::wstring(kVersionLine) + VersionText() + L", " + kWebAddress;
        text = ListTitle(count > 1 ? LoadTranslatedString(IDS_HINT_CLOSE_ALL, &settings_) + version
                                   : version);
    }
    DrawWrappedText(dc, text, x + 2 * step, top, right, bottom);
}
