#pragma once
// The model painted into a memory DIB of the phone's screen width, as the panel object paints
// it: on a cream panel with black text (the meters' letters are white). Wine's screen has 96 dpi and no platform type is set,
// so cells are 32 pixels with a margin of 2, large icons, letters on the meters.
#include "core_fixture.h"
#include "memory_dib.h"
#include "task_actions.h"
#include "task_painter.h"

class PaintTest : public CoreTest {
protected:
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 96;
    static constexpr int kCell = 32;
    static constexpr int kStep = 34;
    static constexpr COLORREF kPanel = RGB(0xF0, 0xE8, 0xD0);
    static constexpr COLORREF kHighlight = RGB(0x30, 0x50, 0xA0);

    void SetUp() override {
        CoreTest::SetUp();
        dib_.Fill(kPanel);
        SetTextColor(dib_.dc(), RGB(0, 0, 0));
        painter_.set_highlightColour(kHighlight);
    }

    void Paint(bool focused) {
        dib_.Fill(kPanel);
        painter_.LayoutPaint(dib_.dc(), 0, 0, kWidth, kHeight, focused);
    }
    // Selects a row as a tap on its cell in the grid does.
    void Select(int row) {
        Paint(false);
        const RECT hit = core_.rows().at(row)->hit;
        actions_.ClickDispatch((hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2, 0);
    }
    COLORREF At(int x, int y) const { return dib_.At(x, y); }
    // Whether any pixel of the rectangle has the colour.
    bool AnyIn(int left, int top, int right, int bottom, COLORREF colour) const {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (dib_.At(x, y) == colour) return true;
        return false;
    }

    MemoryDib dib_{kWidth, kHeight, kPanel};
    TaskPainter painter_{core_};
    TaskActions actions_{core_};
};
