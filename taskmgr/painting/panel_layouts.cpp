// The two layouts of the panel: the grid of shown rows with the status line after the last
// cell, and the open view of the selected row between its close and open buttons.
#include "task_painter.h"

#include "cell_drawing.h"
#include "cell_geometry.h"
#include "owners/module_instance.h"
#include "taskmgr_ids.h"
#include "translation.h"

namespace {

// The version file's text follows this directly, then a comma and the site address.
constexpr wchar_t kVersionLine[] = L"Movarin Manager,ver.";
constexpr wchar_t kWebAddress[] = L"www.movarin.example";

// The saved DC gives back the background mode; DT_NOPREFIX keeps an ampersand in a title as
// written instead of underlining the next letter.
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
    // Loaded at cell x cell, so the unpressed button draws it at its own size.
    raii::UniqueIcon icon(static_cast<HICON>(
        LoadImageW(ThisModule(), MAKEINTRESOURCEW(iconId), IMAGE_ICON, cell, cell, 0)));
    if (pressed) {
        // The pressed square is step wide, so it also covers the margin after the icon.
        const RECT square{left, top, left + step, top + cell};
        raii::UniqueBrush brush(CreateSolidBrush(highlight));
        FillRect(dc, &square, brush.get());
        DrawIconScaled(icon.get(), dc, left, top, cell, cell - animation, highlight);
    } else {
        DrawIconScaled(icon.get(), dc, left, top, cell, cell, highlight);
    }
}

}  // namespace

void TaskPainter::LayoutPaint(HDC dc, int left, int top, int right, int bottom, bool focused) {
    // Only a change of focus reaches the model: gaining it announces the selection, losing it
    // stops the row's animation.
    if (focused != focused_) {
        if (focused) core_.OnSelectionChanged();
        else core_.StopRowAnimation();
    }
    focused_ = focused;
    core_.set_panelRect(RECT{left, top, right, bottom});
    // The open view shows the chosen row; without one it is the grid.
    if (!focused || core_.rows().empty() || core_.selection() < 0) core_.set_pressState(0);
    if (core_.pressState() == 0) PaintCompact(dc, left, top, right, bottom, focused);
    else PaintExpanded(dc, left, top, right, bottom);
}

void TaskPainter::PaintCompact(HDC dc, int left, int top, int right, int bottom, bool focused) {
    if (right <= left || bottom <= top) return;
    const int cell = core_.IconCellSize();
    const int step = cell + core_.IconMargin();
    const auto& rows = core_.rows();
    const int count = static_cast<int>(rows.size());
    // A chosen program that has ended leaves no cell highlighted.
    const int chosen = core_.selection();
    // Row 0 is never hidden, so only later rows fall back to it; a negative selection is left as
    // it is.
    if (chosen >= count || (chosen > 0 && !core_.IsTaskShown(*rows[chosen])))
        core_.set_selection(0);
    const int selection = core_.selection();

    // Lines break where the panel's height counts them.
    const int perLine = CellsPerLineFor(right - left, step);
    int x = left, y = top, column = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !core_.IsTaskShown(*rows[i])) continue;
        PaintTaskRow(*rows[i], dc, x, y, x + step, y + cell, i == selection && focused,
                     highlight_);
        x += step;
        if (++column == perLine) {
            column = 0;
            x = left;
            // Lines advance by cell, not step: the margin lies only between cells of one line.
            y += cell;
        }
    }
    // Text fills the rest of the last line when more than one step is left: left 0, right 240,
    // step 36 and three cells on the line put it from 108 to 240; a full line has already moved x
    // to the next line.
    if (x + step < right) DrawWrappedText(dc, StatusText(focused), x, y, right, bottom);
}

void TaskPainter::PaintExpanded(HDC dc, int left, int top, int right, int bottom) {
    const auto& rows = core_.rows();
    const int count = static_cast<int>(rows.size());
    const int selection = core_.selection();
    // Nothing is drawn for an empty rect or a selection outside the rows, even though the press
    // state chose this view.
    if (right <= left || bottom <= top || selection < 0 || selection >= count) return;
    TaskRow& row = *rows[selection];
    const int cell = core_.IconCellSize();
    const int step = cell + core_.IconMargin();
    const int press = core_.pressState();

    int x = left;
    // A close button takes the first step: left 0, step 36 gives close 0, row 36, open 72, text
    // from 108; a single row starts at 0, text at 72.
    if (count >= 2) {
        x = left + step;
        const UINT closeIcon = press == 6 || press == 9 ? IDI_TASK_CLOSE_OTHERS : IDI_TASK_CLOSE;
        DrawButton(dc, closeIcon, left, top, step, cell, press == 2 || press == 4 || press == 9,
                   row.animation, highlight_);
    }

    const bool buttonDone = (press >= 2 && press <= 5) || press == 9 || press == 10;
    // While a button is drawn pressed the row's own icon is painted at full size; the animation is
    // put back so the button still shrinks by it.
    if (buttonDone) {
        const int animation = row.animation;
        row.animation = 0;
        PaintTaskRow(row, dc, x, top, x + step, top + cell, false, highlight_);
        row.animation = animation;
    } else {
        PaintTaskRow(row, dc, x, top, x + step, top + cell, press == 1 || press == 6,
                     highlight_);
    }

    // Rows without a task show the product icon instead of the open one.
    DrawButton(dc, row.task ? IDI_TASK_OPEN : IDI_TASK_PRODUCT, x + step, top, step, cell,
               press == 3 || press == 5 || press == 10, row.animation, highlight_);

    SettingsKey& settings = core_.settings();
    std::wstring text;
    if (row.task) {
        text = row.title + L" " + std::to_wstring(row.memory) + L" Mb. " +
               LoadTranslatedString(press >= 6 ? IDS_HINT_CLOSE_OTHERS : IDS_HINT_CLOSE,
                                    &settings);
    } else {
        // The close-all hint is prefixed only when other rows exist, and ListTitle then swaps in
        // an installed suite's product name.
        const std::wstring version =
            std::wstring(kVersionLine) + core_.VersionText() + L", " + kWebAddress;
        text = ListTitle(count > 1 ? LoadTranslatedString(IDS_HINT_CLOSE_ALL, &settings) + version
                                   : version);
    }
    DrawWrappedText(dc, text, x + 2 * step, top, right, bottom);
}
