#pragma once
// The stand-in screens' wallpaper: a vertical blend from kTopColor to kBottomColor over the
// screen's height, so that a background drawn at the wrong place shows.
#include <windows.h>

constexpr COLORREF kScreenTopColor = RGB(16, 40, 96);
constexpr COLORREF kScreenBottomColor = RGB(112, 176, 232);

// The wallpaper's colour on screen row `y` of a screen `height` rows high.
COLORREF ScreenBackgroundAt(int y, int height);

// Paints the wallpaper rows [screenTop, screenTop + rect height) of a screen `screenHeight`
// high into `dc` at `rect`.
void PaintScreenBackground(HDC dc, const RECT& rect, int screenTop, int screenHeight);
