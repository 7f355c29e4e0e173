/*
 * Small GDI helpers for solid and framed rectangles, linear gradients, rounded frames, translucent
 * text and resized icons. Each helper makes the pens, brushes or bitmaps it needs as owning
 * objects and selects them only within a scope. So the caller's objects are back in place, and the
 * created ones freed, on return.
 */
#include "gdi_primitives.h"

#include <algorithm>

#include "alpha_text.h"
#include "owners/raii.h"

void FillSolidRect(HDC dc, const RECT& rect, COLORREF colour) {
    const COLORREF old = SetBkColor(dc, colour);
    // With ETO_OPAQUE and no characters, ExtTextOutW only paints the rectangle in the background
    // colour.
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    SetBkColor(dc, old);
}

void DrawRect(HDC dc, COLORREF colour, int left, int top, int right, int bottom) {
    DrawRectPen(dc, colour, colour, left, top, right, bottom, 1);
}

void DrawRectPen(HDC dc, COLORREF penColour, COLORREF brushColour, int left, int top, int right,
                 int bottom, int penWidth) {
    raii::UniqueBrush brush(CreateSolidBrush(brushColour));
    raii::UniquePen pen(CreatePen(PS_SOLID, penWidth, penColour));
    // The scopes are declared after the objects and are therefore destroyed first, so the pen and
    // brush are deselected before they are deleted.
    raii::SelectObjectScope selectBrush(dc, brush.get());
    raii::SelectObjectScope selectPen(dc, pen.get());
    Rectangle(dc, left, top, right, bottom);
}

namespace {

TRIVERTEX Vertex(int x, int y, COLORREF colour) {
    TRIVERTEX v = {};
    v.x = x;
    v.y = y;
    // TRIVERTEX channels are 16 bits wide. The shift puts the 8-bit value in the high byte, so
    // 0xFF becomes 0xFF00.
    v.Red = COLOR16(GetRValue(colour) << 8);
    v.Green = COLOR16(GetGValue(colour) << 8);
    v.Blue = COLOR16(GetBValue(colour) << 8);
    v.Alpha = 0;
    return v;
}

void FillPart(HDC dc, int left, int top, int right, int bottom, COLORREF from, COLORREF to,
              bool horizontal) {
    TRIVERTEX v[2] = {Vertex(left, top, from), Vertex(right, bottom, to)};
    // Vertex 0 is the upper-left corner and vertex 1 the lower-right.
    GRADIENT_RECT r = {0, 1};
    GradientFill(dc, v, 2, &r, 1, horizontal ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
}

}  // namespace

void GradientRect(HDC dc, const RECT& rect, COLORREF colour1, COLORREF colour2, bool horizontal,
                  bool mirrored) {
    if (colour1 == colour2) {
        DrawRect(dc, colour1, rect.left, rect.top, rect.right, rect.bottom);
        return;
    }
    if (!mirrored) {
        FillPart(dc, rect.left, rect.top, rect.right, rect.bottom, colour1, colour2, horizontal);
    } else if (horizontal) {
        // For left 0 and right 101, middle is 50: colour1 runs to colour2 over 0..50, then back to
        // colour1 over 50..101.
        const int middle = (rect.left + rect.right) / 2;
        FillPart(dc, rect.left, rect.top, middle, rect.bottom, colour1, colour2, true);
        FillPart(dc, middle, rect.top, rect.right, rect.bottom, colour2, colour1, true);
    } else {
        const int middle = (rect.top + rect.bottom) / 2;
        // The lower half runs from colour1 at the middle to colour2 at the bottom. The upper half
        // runs from colour2 at the top to colour1 at the middle.
        FillPart(dc, rect.left, middle, rect.right, rect.bottom, colour1, colour2, false);
        FillPart(dc, rect.left, rect.top, rect.right, middle, colour2, colour1, false);
    }
}

void DrawRoundRect(HDC dc, COLORREF penColour, COLORREF fillColour, const RECT& rect, bool fill,
                   int cornerWidth, int cornerHeight, int penWidth) {
    raii::UniqueBrush ownBrush(fill ? CreateSolidBrush(fillColour) : nullptr);
    // The stock hollow brush is not owned, and ownBrush holds nothing when fill is false.
    HGDIOBJ brush = fill ? static_cast<HGDIOBJ>(ownBrush.get()) : GetStockObject(HOLLOW_BRUSH);
    raii::UniquePen pen(CreatePen(PS_SOLID, penWidth, penColour));
    if (cornerWidth == 0 && cornerHeight == 0) {
        // For a 100 x 40 rectangle, both corners become min(20, 8) = 8.
        cornerWidth = cornerHeight =
            std::min((rect.right - rect.left) / 5, (rect.bottom - rect.top) / 5);
    }
    const int inset = penWidth / 2;
    raii::SelectObjectScope selectBrush(dc, brush);
    raii::SelectObjectScope selectPen(dc, pen.get());
    RoundRect(dc, rect.left + inset, rect.top + inset, rect.right - inset, rect.bottom - inset,
              cornerWidth, cornerHeight);
}

bool DrawTextAlpha(HDC dc, const RECT& rect, BYTE alpha, const wchar_t* text, HFONT font,
                   RECT* measure) {
    if (!dc || !text) return false;
    if (measure) {
        raii::SelectObjectScope selectFont(dc, font);
        // DT_CALCRECT only measures: DrawTextW sets measure's right and bottom to the extent of
        // the wrapped text.
        return DrawTextW(dc, text, -1, measure, DT_CALCRECT | DT_WORDBREAK) != 0;
    }
    // A bitmap of its own for this call only; a caller that blends the same text on every
    // frame keeps an AlphaTextCache instead.
    AlphaTextCache once;
    return once.Draw(dc, rect, alpha, text, font);
}

bool IconFromIcon(HICON icon, int width, int height, HICON* resized) {
    if (!icon || !resized || width <= 0 || height <= 0) return false;
    *resized = nullptr;
    raii::UniqueMemDC dc(CreateCompatibleDC(nullptr));
    if (!dc) return false;
    // A fresh memory context holds a monochrome bitmap, so a compatible bitmap is a mask.
    raii::UniqueBitmap mask(CreateCompatibleBitmap(dc.get(), width, height));
    raii::UniqueBitmap colour;
    {
        raii::WindowDC screen(nullptr);
        // The colour bitmap takes the screen's format, and the screen context is released at the
        // end of this block.
        if (screen) colour.reset(CreateCompatibleBitmap(screen.get(), width, height));
    }
    if (!mask || !colour) return false;
    {
        // Each bitmap is selected only while it is drawn into, so neither one is still selected
        // when the icon is built.
        raii::SelectObjectScope selectMask(dc.get(), mask.get());
        DrawIconEx(dc.get(), 0, 0, icon, width, height, 0, nullptr, DI_MASK);
    }
    {
        raii::SelectObjectScope selectColour(dc.get(), colour.get());
        DrawIconEx(dc.get(), 0, 0, icon, width, height, 0, nullptr, DI_IMAGE);
    }
    ICONINFO parts = {};
    parts.fIcon = TRUE;
    parts.hbmMask = mask.get();
    parts.hbmColor = colour.get();
    *resized = CreateIconIndirect(&parts);
    return *resized != nullptr;
}
