// A row of the number menu: the grid's two-colour cell with a number (two lines from the top)
// or "Cancel" (centred), in the list font and colours of the options.
#include "cell_rectangles.h"
#include "colour_tables.h"
#include "contact_entry.h"
#include "owners/raii.h"
#include "speed_dial_grid.h"

int ContactEntry::PaintPhoneList(HDC dc, RECT& rect, const std::wstring& text, bool measure,
                                 bool numberRow) {
    if (!dc || !grid_) return 0;
    raii::SavedDC saved(dc);
    if (!measure) {
        const COLORREF textColour = FillColour(int(grid_->TextColor()));
        COLORREF first = FillColour(int(grid_->FillColor1()));
        const COLORREF second = FillColour(int(grid_->FillColor2()));
        // Text the colour of both ends would not be seen: the first end becomes green, or
        // dark green when the text is green too.
        if (textColour == first && textColour == second) {
            first = FillColour(0);
            if (textColour == first) first = FillColour(1);
        }
        DrawGradientRect(dc, rect.left, rect.top, rect.right, rect.bottom, first, second,
                         textColour, false, false, 1);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, textColour);
    }
    SelectObject(dc, grid_->GetTextFont(dc));
    if (text.empty() || rect.right - rect.left <= 5) return 0;
    const UINT layout = numberRow ? DT_CENTER : DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    if (measure) {
        DrawTextW(dc, text.c_str(), -1, &rect, layout | DT_CALCRECT);
        return rect.right - rect.left;
    }
    RECT area = rect;
    DrawTextW(dc, text.c_str(), -1, &area, layout);
    return rect.right - rect.left;
}
