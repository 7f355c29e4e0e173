#pragma once
// The colours that the stand-in home screen answers by name.
#include <homeplugin/home_plugin.h>

#include <cwchar>

struct HomeColor {
    const wchar_t* name;
    COLORREF color;
};

constexpr HomeColor kHomeColors[] = {
    {kColorHomeText, RGB(255, 255, 255)},
    {kColorHomeRule, RGB(160, 160, 160)},
    {kColorHomeHighlight, RGB(255, 160, 0)},
    {kColorHomeHighlightText, RGB(0, 0, 0)},
};

// False for a name that is not in the table.
inline bool FindHomeColor(const wchar_t* name, COLORREF* color) {
    if (!name) return false;
    for (const HomeColor& c : kHomeColors) {
        if (std::wcscmp(c.name, name) == 0) {
            *color = c.color;
            return true;
        }
    }
    return false;
}
