#pragma once
// The colours that the stand-in Today screen answers to TODAYM_GETCOLOR.
#include <today/today_screen.h>

struct TodayColor {
    DWORD id;
    COLORREF color;
};

constexpr TodayColor kTodayColors[] = {
    {TODAYCOLOR_TEXT, RGB(0, 0, 0)},
    {TODAYCOLOR_HIGHLIGHT, RGB(0, 96, 200)},
    {TODAYCOLOR_HIGHLIGHTEDTEXT, RGB(255, 255, 255)},
};

// An id the screen does not know reads as kTodayUnknownColor.
constexpr COLORREF kTodayUnknownColor = RGB(0, 0, 0);

inline COLORREF FindTodayColor(DWORD id) {
    for (const TodayColor& c : kTodayColors)
        if (c.id == id) return c.color;
    return kTodayUnknownColor;
}
