#include "colour_tables.h"

#include "dialer_strings.h"

namespace {

struct NamedColour {
    COLORREF colour;
    UINT nameId;
};

constexpr NamedColour kFigureColours[kFigureColourCount] = {
    {0x00FF00, kStrGreen},     {0xFF0000, kStrBlue}, {0x0000FF, kStrRed},
    {0x00FFFF, kStrYellow},    {0xFFFF00, kStrTurquoise}, {0xFF00FF, kStrPink},
    {0x000000, kStrBlack},     {0xFFFFFF, kStrWhite},
};

// "Brown" carries the value of "Yellow": the table has it so.
constexpr NamedColour kFillColours[kFillColourCount] = {
    {0x00FF00, kStrGreen},     {0x008000, kStrDarkGreen}, {0xFF0000, kStrBlue},
    {0x800000, kStrDarkBlue},  {0x0000FF, kStrRed},       {0x000080, kStrDarkRed},
    {0x00FFFF, kStrYellow},    {0x00FFFF, kStrBrown},     {0xFFFF00, kStrTurquoise},
    {0xFF00FF, kStrPink},      {0x000000, kStrBlack},     {0xFFFFFF, kStrWhite},
    {0xDCDCDC, kStrGrey},      {0x808080, kStrDarkGrey},
};

}  // namespace

COLORREF FigureColour(int index) {
    return kFigureColours[index >= 0 && index < kFigureColourCount ? index : 0].colour;
}

COLORREF FillColour(int index) {
    return kFillColours[index >= 0 && index < kFillColourCount ? index : 0].colour;
}

UINT FigureColourNameId(int row) {
    if (row == 0) return kStrTransparent;
    if (row < 0 || row > kFigureColourCount) return 0;
    return kFigureColours[row - 1].nameId;
}

UINT FillColourNameId(int index) {
    return kFillColours[index >= 0 && index < kFillColourCount ? index : 0].nameId;
}
